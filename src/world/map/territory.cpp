/*
 * Keeps a table of hex owners, stored as one file, and beside it a record for each castle owner
 * that holds border meshes. The two meet only when a castle is removed, which also frees its
 * owner's hexes. In a record each hex has 18 bits, one for each piece of its outline; adding a hex
 * clears bits on it and its neighbours, and what remains becomes triangles. Records exist only
 * between InitFrontier and ReleaseFrontier, and castles reported outside that span are ignored.
 */
#include "world/map/territory.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/render/mesh.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/map_files.hpp"
#include "world/objects/world_object_data.hpp"

namespace Orv::Data {
namespace {

using Engine::Vec3;

constexpr int kDirections = 6;
constexpr uint32_t kEveryPiece = 0x3FFFF;
// Indexed by FrontierDir. The opposite neighbour is always three places on, which AddHex relies
// on.
constexpr Vector2i kNeighbours[kDirections] = {{-1, -1}, {1, -1}, {2, 0}, {1, 1}, {-1, 1}, {-2, 0}};

uint32_t Bit(int direction, Territory::FrontierForm form) {
    return form << 3 * (direction % kDirections);
}

// What a hex loses to a neighbour of the same owner.
uint32_t PiecesAlong(int direction) {
    // The shared edge goes, and with it the halves of the two edges beside it that touch its ends.
    // For direction 0 these are Side_L of 1 and Side_R of 5: 1 | 16 | 131072.
    return Bit(direction, Territory::Center) | Bit(direction + 1, Territory::Side_L) |
           Bit(direction + 5, Territory::Side_R);
}

// Corners and edge midpoints in turn, clockwise from the lower left corner.
using Outline = std::array<Vec3, 2 * kDirections>;

Outline InitMeshTemplate() {
    const Vec3 corners[kDirections] = {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}};
    Outline points;
    for (int i = 0; i < kDirections; ++i) points[2 * i] = HexUtility::CalcVerticePos(corners[i] * 0.5f, kWorldHexSize);
    for (size_t i = 1; i < points.size(); i += 2) points[i] = (points[i - 1] + points[(i + 1) % points.size()]) * 0.5f;
    return points;
}

// One triangle, from the hex's centre to the whole or half edge.
void AddPiece(Engine::MeshData& mesh, Vector2i hex, int direction, Territory::FrontierForm form) {
    static const Outline outline = InitMeshTemplate();
    // The edge towards the direction starts at this point and ends two further on. For L that is
    // 12 to 14, which wraps to points 0 and 2; the odd point between them is where the halves
    // meet.
    const size_t edgeStart = 2 * direction + 2;
    const size_t first = edgeStart + (form == Territory::Side_R ? 1 : 0);
    const size_t last = edgeStart + (form == Territory::Side_L ? 1 : 2);
    for (const Vec3& offset : {Vec3(), outline[first % outline.size()], outline[last % outline.size()]}) {
        mesh.Triangles().push_back(static_cast<uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(HexUtility::Hex2Position(hex) + offset);
        // Taken from the offset alone, so the texture lies the same way on each hex.
        mesh.uvs.emplace_back((offset.x + kWorldHexSize) * 0.1f, (offset.z + kWorldHexSize) * 0.1f, 0);
    }
}

Engine::MeshData& Emptied(std::shared_ptr<Engine::Mesh>& mesh) {
    if (!mesh) mesh = std::make_shared<Engine::Mesh>();
    mesh->Clear();
    return mesh->Edit();
}

}  // namespace

void Territory::InitTerritory() {
    owners_.resize(kTableSize * kTableSize / 2);
}

bool Territory::SetTerritory(int x, int y, int64_t owner) {
    if (x < 0 || y < 0 || x >= kTableSize || y >= kTableSize || owners_.empty() || (x + y) % 2 != 0) return false;
    // Hex (3, 5) is cell 96 + 2 = 98. The parity test above matters because (3, 4) would land on
    // the same cell.
    int64_t& cell = owners_[x * kTableSize / 2 + (y >> 1)];
    if (cell != 0 && cell != owner) return false;
    cell = owner;
    return true;
}

void Territory::ClearTerritory(int64_t owner) {
    std::ranges::replace(owners_, owner, 0);
}

void Territory::LoadTerritory() {
    const std::filesystem::path file = MapFiles::dbDataRoot() / territoryName;
    const std::optional<std::string> bytes = MapFiles::Read(file);
    // Without a file the table stays as it was, and if it was never made, SaveTerritory writes
    // nothing.
    if (!bytes) return;
    InitTerritory();
    std::string_view rest = *bytes;
    for (int64_t& owner : owners_) {
        if (!MapFiles::Take(rest, owner)) return Engine::Log::Error("[WorldManager] {} is cut short", file.string());
    }
}

void Territory::SaveTerritory() const {
    if (owners_.empty()) return;
    std::string bytes;
    for (const int64_t owner : owners_) MapFiles::Put(bytes, owner);
    MapFiles::Write(MapFiles::dbDataRoot() / territoryName, bytes);
}

void Territory::AddTerritory(WorldObjectData* object) {
    if (!object || object->UnitType() != Unit::eCastle) return;
    AddCastle(object->Owner(), object->ForceColorID(), {object->UID(), object});
}

void Territory::RemoveTerritory(const WorldObjectData* object) {
    if (object && object->UnitType() == Unit::eCastle) RemoveCastle(object->Owner(), object->UID());
}

void Territory::AddCastle(int64_t owner, int forceColorId, FrontierData::Castle castle) {
    if (!frontiers_) return;
    std::unique_ptr<FrontierData>& frontier = (*frontiers_)[owner];
    // The colour is set with the owner's first castle, and later castles do not change it.
    if (!frontier)
        frontier = std::make_unique<FrontierData>(FrontierData{.Owner = owner, .ForceColorID = forceColorId});
    // A scene switch reports no removals.
    std::erase_if(frontier->BuildingList, [&](const FrontierData::Castle& old) { return old.uid == castle.uid; });
    frontier->BuildingList.push_back(castle);
    frontier->needReBuild = true;
}

void Territory::RemoveCastle(int64_t owner, int uid) {
    FrontierData* frontier = GetFroniterData(owner);
    if (!frontier) return;
    const auto castle = std::ranges::find(frontier->BuildingList, uid, &FrontierData::Castle::uid);
    // An unknown castle must stop here, before the owner's hexes are cleared.
    if (castle == frontier->BuildingList.end()) return;
    frontier->BuildingList.erase(castle);
    frontier->needReBuild = true;
    ClearTerritory(owner);
}

std::vector<int64_t> Territory::GetFroniterDataKeys() const {
    std::vector<int64_t> owners;
    if (!frontiers_) return owners;
    for (const auto& entry : *frontiers_) owners.push_back(entry.first);
    return owners;
}

Territory::FrontierData* Territory::GetFroniterData(int64_t owner) const {
    // The record is held by pointer, so its address survives while other owners are added.
    return frontiers_ && frontiers_->contains(owner) ? frontiers_->at(owner).get() : nullptr;
}

void Territory::AddHex(int x, int y, FrontierData& frontier) {
    const Vector2i hex{x, y};
    if (frontier.FrontierTable.contains(hex)) return;
    uint32_t pieces = kEveryPiece;
    for (int direction = LU; direction <= L; ++direction) {
        auto neighbour = frontier.FrontierTable.find(hex + kNeighbours[direction]);
        if (neighbour == frontier.FrontierTable.end()) continue;
        // Seen from the neighbour, the shared edge lies the opposite way. If (4, 2) is added
        // beside (2, 2), the new hex loses the pieces along L and the old one those along R, so
        // the order of adding does not change the result.
        neighbour.value() &= ~PiecesAlong(direction + kDirections / 2);
        pieces &= ~PiecesAlong(direction);
    }
    frontier.FrontierTable.emplace(hex, pieces);
}

void Territory::BuildMeshes(FrontierData& frontier) {
    Engine::MeshData& edges = Emptied(frontier.MainMesh);
    Engine::MeshData& corners = Emptied(frontier.SubMesh);
    for (const auto& [hex, pieces] : frontier.FrontierTable) {
        for (int direction = LU; direction <= L; ++direction) {
            if (pieces & Bit(direction, Center)) {
                AddPiece(edges, hex, direction, Center);
                // The whole edge covers both halves. Halves are drawn only on an edge shared with
                // another hex of the same record.
                continue;
            }
            for (const FrontierForm half : {Side_L, Side_R}) {
                if (pieces & Bit(direction, half)) AddPiece(corners, hex, direction, half);
            }
        }
    }
}

void Territory::BuildFrontier() {
    for (const int64_t owner : GetFroniterDataKeys()) {
        FrontierData& frontier = *GetFroniterData(owner);
        if (!std::exchange(frontier.needReBuild, false)) continue;
        frontier.FrontierTable.clear();
        BuildMeshes(frontier);
    }
}

}  // namespace Orv::Data
