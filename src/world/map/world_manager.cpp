/*
 * Answers questions about the loaded level, such as what a hex is, what entering it costs and how
 * to walk between two points. Init clears what an earlier world left; LoadData then brings in the
 * level and starts the search grid and the fog. Hex costs are worked out on each query from the
 * level, the terrain rows and the fog, so discovering a hex changes later searches without a new
 * grid. Navigation meshes are kept by level name, while ownership and discovery are saved to
 * files.
 */
#include "world/map/world_manager.hpp"

#include <algorithm>

#include "data/data_system.hpp"
#include "data/rows/map_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/navigation/navigation_data.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "resources/res_mgr.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "terrain/level/level_records.hpp"
#include "world/map/map_files.hpp"

namespace Orv {

Data::WorldManager& DataSystem::WorldManager() {
    // Never deleted, so references stay good even while other statics are destroyed at exit.
    static auto* manager = new Data::WorldManager;
    return *manager;
}

namespace Data {
namespace {

std::filesystem::path DiscoveryFile(int64_t playerId) {
    return MapFiles::dbDataRoot() / fmt::format("{0}.dis", playerId);
}

}  // namespace

void WorldManager::Init() {
    Release();
    InitFrontier();
    InitLines();
}

void WorldManager::Release() {
    level_.reset();
    grid_.reset();
    shadowCasters_.clear();
    shadowRenderers_.reset();
    shadowsChanged_ = false;
    static_cast<FogOfWar&>(*this) = {};
    ReleaseFrontier();
    ReleaseLines();
    for (const auto& [name, handle] : std::exchange(navigation_, {})) {
        if (handle.IsValid()) Engine::Navigation::Remove(handle);
    }
}

void WorldManager::LoadData(std::shared_ptr<MP_WorldData> level) {
    // The order matters, as the grid is made from the level set here. A null level gives no grid
    // and a world of size 0.
    level_ = std::move(level);
    grid_ = Pathfinding::WorldGrid::Create(level_.get());
    StartLevelFog();
}

int WorldManager::WorldWidth() const {
    return level_ ? level_->WorldWidth : 0;
}

int WorldManager::WorldHeight() const {
    return level_ ? level_->WorldHeight : 0;
}

bool WorldManager::IsIllegal(int x, int y) const {
    return !level_ || !level_->Find(x, y);
}

int WorldManager::GetHexID(int x, int y) const {
    // Two failures differ: (3, 4) is no hex address and is unknown, while (3, 5) on a map too
    // small for it gives 0.
    if ((x ^ y) & 1 || !level_) return DATA_UNKNOWN;
    return IsIllegal(x, y) ? 0 : level_->Find(x, y)->AttributeID();
}

RowPtr<TerrainJsonData> WorldManager::GetHexData(int x, int y) const {
    const int id = GetHexID(x, y);
    return id == DATA_UNKNOWN ? nullptr : DataSystem::GetData<TerrainJsonData>(id);
}

std::string WorldManager::GetHexName(int x, int y) const {
    const RowPtr<TerrainJsonData> terrain = GetHexData(x, y);
    return terrain ? DataSystem::GetString(terrain->Name()) : "Failure Hex";
}

int WorldManager::GetHexMoveCost(int x, int y) const {
    const RowPtr<TerrainJsonData> terrain = GetHexData(x, y);
    if (!terrain) return 0;
    // An undiscovered hex costs 1 whatever its terrain, so a search may lead through a hex that
    // IsHexObstacle already reports. Once it is discovered, a HexBlock of 0 closes it.
    return GetHexState(x, y) & Discover ? terrain->HexBlock() : 1;
}

bool WorldManager::IsHexObstacle(int x, int y) const {
    const RowPtr<TerrainJsonData> terrain = GetHexData(x, y);
    return !terrain || terrain->HexBlock() == 0;
}

void WorldManager::LoadNavMesh(const std::string& levelName) {
    // The navigation service forgets its meshes when the application ends, while this manager lives on: a handle
    // that it no longer knows is added again, or the next world would have no paths. Data that could not be used at
    // all (a handle that was never valid) is not tried again.
    if (const auto known = navigation_.find(levelName); known != navigation_.end()) {
        const bool dropped = known->second.id != 0 && !known->second.IsValid();
        if (!dropped) return Engine::Navigation::Select(known->second);
        navigation_.erase(known);
    }
    const std::string path = fmt::format("Terrain/NavMesh/{0}_Walkable", levelName);
    const auto data = ResMgr::LoadAsset<Engine::NavigationData>(path);
    if (!data) return;
    // Recorded even when invalid, since that entry is what stops a second try. A missing asset
    // leaves no entry, so the next call looks for it again.
    const Engine::NavigationHandle handle = navigation_[levelName] = Engine::Navigation::Add(data);
    Engine::Log::Info("Add {0} to NavMesh Sys, res = {1}", path, handle.IsValid() ? "True" : "False");
}

void WorldManager::UnLoadNavMesh(const std::string& levelName) {
    if (const auto known = navigation_.extract(levelName)) Engine::Navigation::Remove(known.mapped());
}

std::optional<std::vector<Engine::Vec3>> WorldManager::FindPath(Engine::Vec3 start, Engine::Vec3 end,
                                                                Engine::AreaMask areas) {
    const Engine::NavigationPath path = Engine::Navigation::FindPath(start, end, areas);
    if (!path.Found()) return std::nullopt;
    // Needs the Found test above, as begin() + 1 is valid only with at least one corner. A path of
    // one corner gives an empty list, which is not the same as none.
    std::vector<Engine::Vec3> corners(path.corners.begin() + 1, path.corners.end());
    for (Engine::Vec3& corner : corners) corner.y = 0;
    return corners;
}

void WorldManager::AddShadowcaster(Engine::SceneObject* object) {
    if (!object || std::ranges::any_of(shadowCasters_, [&](const auto& one) { return one.object == object; })) return;
    std::vector<Engine::Renderer*> renderers = object->GetComponents<Engine::Renderer>();
    if (renderers.empty()) renderers = object->GetComponentsInChildren<Engine::Renderer>();
    if (renderers.empty()) return;
    shadowCasters_.push_back({object, {renderers.begin(), renderers.end()}});
    shadowsChanged_ = true;
}

void WorldManager::RemoveShadowcaster(Engine::SceneObject* object) {
    if (!object) return;
    // Entries whose object has since gone are swept out as well.
    const auto isGone = [&](const ShadowCaster& one) { return one.object == object || !one.object; };
    if (std::erase_if(shadowCasters_, isGone) > 0) shadowsChanged_ = true;
}

const WorldManager::RendererLists* WorldManager::GetShadowRenderers() {
    // The lists are rebuilt only after a change, which ends any reference into the old ones. The
    // result is null until a first caster has been added, but an empty list once the last is
    // removed.
    if (std::exchange(shadowsChanged_, false)) {
        shadowRenderers_.emplace();
        for (const ShadowCaster& caster : shadowCasters_) shadowRenderers_->push_back(caster.renderers);
    }
    return shadowRenderers_ ? &*shadowRenderers_ : nullptr;
}

void WorldManager::LoadDB(int64_t playerId) {
    // The territory file is shared by all players, while each player has a discovery file.
    LoadTerritory();
    LoadDiscover(DiscoveryFile(playerId));
}

void WorldManager::SaveDB(int64_t playerId) const {
    SaveTerritory();
    SaveDiscover(DiscoveryFile(playerId));
}

void WorldManager::UnloadData() const {
    // Only saves; nothing is dropped from memory here.
    if (Database().HasPlayerOrvID() && !Database().SavesNothing()) SaveDB(Database().PlayerOrvID());
}

void WorldManager::ForgetDiscovery(int64_t playerId) {
    // Memory is cleared first, so a failed removal leaves just the file behind.
    DropDiscovered();
    try {
        Engine::DataFolder::Remove(DiscoveryFile(playerId));
    } catch (const Engine::FileError& error) {
        Engine::Log::Error("[WorldManager] {}", error.what());
    }
}

}  // namespace Data
}  // namespace Orv
