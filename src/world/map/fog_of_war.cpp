/*
 * Gathers the hexes that the player's units have seen, and saves and loads them. Units are
 * registered by uid; GetDiscoverMatrix looks up where they stand and adds the hexes in their range
 * to sets keyed by chunk quadrant, which GetHexState reads. The sets are made anew at the start of
 * a level, unless LoadDiscover has just filled them. Writers and readers must derive the key
 * through QuadrantOf, or a stored hex is not found.
 */
#include "world/map/fog_of_war.hpp"

#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/render/property_block.hpp"
#include "engine/scene/scene_object.hpp"
#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/map_files.hpp"
#include "world/objects/world_object_pool.hpp"

namespace Orv::Data {
namespace {

// Rows of the in-game settings.
constexpr int kCastleSight = 20;
constexpr int kArmySight = 21;
constexpr int kSeedAreas = 22;

std::string Setting(int id) {
    const auto row = DataSystem::GetData<IgSetJsonData>(id);
    return row ? row->Data() : std::string();
}

Vector3i QuadrantOf(Vector2i hex) {
    return ChunkUtility::PosionInChunk3(HexUtility::Hex2Position(hex), kWorldChunkSize);
}

// False at the first entry that is cut short or repeats a key.
bool ReadEntries(std::string_view bytes, FogOfWar::DiscoverSets& sets) {
    using MapFiles::Take;
    int entries = 0;
    if (!Take(bytes, entries)) return false;
    for (; entries > 0; --entries) {
        int count = 0;
        Vector3i key;
        if (!Take(bytes, count) || !Take(bytes, key.x) || !Take(bytes, key.y) || !Take(bytes, key.z)) return false;
        // The hexes are gathered aside and join the sets once the whole entry has been read, so a
        // cut entry leaves nothing behind. A repeated hex is harmless.
        std::unordered_set<Vector2i> hexes;
        for (Vector2i hex; count > 0; --count) {
            if (!Take(bytes, hex.x) || !Take(bytes, hex.y)) return false;
            hexes.insert(hex);
        }
        if (!sets.emplace(key, std::move(hexes)).second) return false;
    }
    return true;
}

}  // namespace

// The address must be the stored one, with an even sum: when (2,0) is known, (3,0) finds the same
// quadrant but not the hex. With the cheat on, hexes are clear even before there are sets.
FogOfWar::eHexState FogOfWar::GetHexState(int x, int y) const {
    constexpr auto kClear = static_cast<eHexState>(Discover | Sight);
    if (DataSystem::FogCheat()) return kClear;
    if (!discovered_) return None;
    const auto quadrant = discovered_->find(QuadrantOf({x, y}));
    return quadrant != discovered_->end() && quadrant->second.contains({x, y}) ? kClear : None;
}

FogOfWar::eHexState FogOfWar::GetHexState(Engine::Vec3 position) const {
    const Vector2i hex = HexUtility::Position2Hex(position);
    return GetHexState(hex.x, hex.y);
}

void FogOfWar::AddDiscover(int uid) {
    if (!sightTable_) sightTable_.emplace();
    sightTable_->insert(uid);
}

void FogOfWar::RemoveDiscover(int uid) {
    // The table stays when its last unit leaves, so GetDiscoverMatrix goes on returning the sets.
    if (sightTable_) sightTable_->erase(uid);
    sightings_.erase(uid);
}

int FogOfWar::GetSightRange(Unit::EType kind) {
    if (kind != Unit::eCastle && kind != Unit::eArmy) return 0;
    return Engine::ParseInt(Setting(kind == Unit::eCastle ? kCastleSight : kArmySight)).value_or(0);
}

const FogOfWar::DiscoverSets* FogOfWar::GetDiscoverMatrix() {
    if (!sightTable_) return nullptr;
    for (const int uid : *sightTable_) {
        const WorldObjectPtr object = WorldObjects().GetObjectData(uid);
        // A uid may be left over from an earlier scene.
        if (!object || !object->RootTransform()) continue;
        const int range = GetSightRange(object->UnitType());
        if (range <= 0) continue;
        const Sighting sighting{HexUtility::Position2Hex(object->RootTransform()->Position()), range};
        const auto [last, first] = sightings_.try_emplace(uid, sighting);
        // A unit that has kept its place and range is skipped. With range 3 it adds up to 37 hexes
        // on the first call and none on the next; after a move the exchange stores the new
        // sighting and the spiral is added again. Without sets there is nothing to rely on, so it
        // adds in any case.
        if (!first && std::exchange(last->second, sighting) == sighting && discovered_) continue;
        AddSightHexes(GetHexesInRange(sighting.hex, range));
    }
    return Discovered();
}

void FogOfWar::AddSightHexes(std::span<const Vector2i> hexes) {
    if (!discovered_) discovered_.emplace();
    for (const Vector2i hex : hexes) {
        // The revision moves only for a hex that is new, so readers can skip work while nothing
        // was found.
        if ((*discovered_)[QuadrantOf(hex)].insert(hex).second) ++revision_;
    }
}

void FogOfWar::CreateDiscoverMap() {
    discovered_.emplace();
    // The old sightings describe the old sets. If they stayed, a unit that stands still would be
    // skipped and its surroundings would be missing from the new ones.
    sightings_.clear();
    ++revision_;
}

void FogOfWar::ClearDiscoverMap() {
    if (discovered_) CreateDiscoverMap();
}

void FogOfWar::SetDiscoverFromDataSystem() {
    // The setting reads "x,y,range|x,y,range": "10,4,2|0,0,1" adds 19 hexes around (10,4) and 7
    // around (0,0). Entries without three numbers or with a range below 1 are passed over.
    for (const std::string& entry : Engine::Split(Setting(kSeedAreas), '|')) {
        const std::vector<std::string> parts = Engine::Split(entry, ',');
        if (parts.size() != 3) continue;
        const auto x = Engine::ParseInt(parts[0]), y = Engine::ParseInt(parts[1]), range = Engine::ParseInt(parts[2]);
        if (x && y && range > 0) AddSightHexes(GetHexesInRange({*x, *y}, *range));
    }
}

void FogOfWar::SetCheat(bool on) {
    Engine::ShaderGlobals().SetFloat("_Cheat", on ? 1.0f : 0.0f);
}

std::vector<Vector2i> FogOfWar::GetHexesInRange(Vector2i center, int range) {
    if (range < 0) return {};
    std::vector<Vector2i>& offsets = rangeCache_[range];
    // A spiral has at least its centre, so an empty list means that this range has not been worked
    // out yet. The caller gets a shifted copy, and the cached offsets stay around (0,0).
    if (offsets.empty()) offsets = HexUtility::GetHexesInSpiral({}, range);
    std::vector<Vector2i> hexes = offsets;
    for (Vector2i& hex : hexes) hex = hex + center;
    return hexes;
}

void FogOfWar::StartLevelFog() {
    // The flag is used up here: the first level after a load keeps the loaded sets, and the one
    // after it starts afresh.
    if (!std::exchange(continuing_, false)) CreateDiscoverMap();
    SetDiscoverFromDataSystem();
    SetCheat(DataSystem::FogCheat());
}

void FogOfWar::DropDiscovered() {
    continuing_ = false;
    ClearDiscoverMap();
}

void FogOfWar::LoadDiscover(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = MapFiles::Read(file);
    // When the file can't be read, the present sets and the flag stay as they are.
    if (!bytes) return;
    CreateDiscoverMap();
    continuing_ = true;
    if (!ReadEntries(*bytes, *discovered_)) Engine::Log::Error("[WorldManager] {} is damaged", file.string());
}

void FogOfWar::SaveDiscover(const std::filesystem::path& file) const {
    if (!discovered_) return;
    std::string bytes;
    MapFiles::Put(bytes, static_cast<int>(discovered_->size()));
    for (const auto& [key, hexes] : *discovered_) {
        // ReadEntries takes the values in this same order: the number of hexes, the key, then the
        // pairs.
        for (const int value : {static_cast<int>(hexes.size()), key.x, key.y, key.z}) MapFiles::Put(bytes, value);
        for (const Vector2i hex : hexes) {
            MapFiles::Put(bytes, hex.x);
            MapFiles::Put(bytes, hex.y);
        }
    }
    MapFiles::Write(file, bytes);
}

}  // namespace Orv::Data
