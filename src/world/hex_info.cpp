/*
 * Shows the hexes of a map as flat coloured tiles and lets their terrain be switched. SetInfoPoint
 * takes a tile from the store or builds one, gives it the record and adds it to the tiles in use,
 * which the lookups search. RecyclePoints moves those to the store. On a tile, a change to the
 * record or to the born mark ends in RefreshInfo, which looks the terrain up again and picks the
 * material.
 */
#include "world/hex_info.hpp"

#include "data/data_system.hpp"
#include "data/rows/map_rows.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/references.hpp"
#include "resources/res_mgr.hpp"
#include "simserver/battle_range.hpp"
#include "world/hex/hex_utility.hpp"

using namespace Orv;

namespace {

// The terrain number sits above the variant bits, so both of these have variant 0.
constexpr int kOpenGround = 1 << MP_HexData::kVariantBits;
constexpr int kSea = 12 << MP_HexData::kVariantBits;

// A hex is 10 from corner to corner and a tile 9.5, which leaves a gap between neighbours.
constexpr float kTileWidth = kWorldHexSize * 1.9f;
constexpr float kTileThickness = 0.1f;
constexpr float kTileHeight = 0.15f;

// A flat hexagon, 1 from corner to corner along x.
const std::shared_ptr<Engine::Mesh>& HexGround() {
    // All tiles share this mesh. The pointer is never deleted, so no destructor runs for it at
    // exit. The six corners form a fan of four triangles around corner 0, from (0,1,2) to (0,4,5).
    static const auto* const mesh = [] {
        constexpr uint32_t kCorners = 6;
        Engine::MeshData data;
        for (uint32_t i = 0; i < kCorners; ++i) {
            data.positions.push_back(Engine::AngleAxis(360.0f * i / kCorners, Engine::kUp) * Engine::Vec3(0.5f, 0, 0));
            if (i >= 2) data.Triangles().insert(data.Triangles().end(), {0, i - 1, i});
        }
        return new std::shared_ptr(std::make_shared<Engine::Mesh>(std::move(data)));
    }();
    return *mesh;
}

// Empty for a value that is no team.
std::string_view BornMaterial(MysteryTeamType team) {
    switch (team) {
        case MysteryTeamType::Player:
            return "HexPlayerBorn";
        case MysteryTeamType::Enemy:
            return "HexEnemyBorn";
        case MysteryTeamType::NPC:
            return "HexNPCBorn";
    }
    return {};
}

}  // namespace

void HexInfoPoint::SetInfo(const MP_HexData& data, int arrayX, int arrayY, int hexX, int hexY) {
    data_ = data;
    arrayX_ = arrayX;
    arrayY_ = arrayY;
    hexPos_ = {hexX, hexY};
    RefreshInfo();
}

// A HexBlock other than 0 means that the hex is open. Without a terrain row it counts as blocked.
bool HexInfoPoint::IsMoveable() const {
    return terrain_ && terrain_->HexBlock() != 0;
}

void HexInfoPoint::RefreshInfo() {
    BattleRange::CheckLoadJson();
    terrain_ = DataSystem::GetData<Data::TerrainJsonData>(data_.AttributeID());
    // The born mark goes before the terrain, and leaves both texts as they were.
    if (isBorn_) {
        Show(BornMaterial(bornTeam_));
    } else if (terrain_) {
        Type = DataSystem::GetString(terrain_->Name());
        MoveDescription = IsMoveable() ? "可" : "否";
        Show(IsMoveable() ? "HexWalkable" : "HexUnWalkable");
    } else {
        Type = MoveDescription = "未知";
        Show("HexWalkable");
    }
}

void HexInfoPoint::Show(std::string_view material) {
    auto* renderer = Object().GetComponentInChildren<Engine::Renderer>();
    // With an empty name the tile keeps the material that it has.
    if (renderer && !material.empty()) renderer->SetMaterial(ResMgr::LoadAsset<Engine::Material>(material));
}

void HexInfoPoint::ChangeMoveable() {
    if (!IsMoveable()) {
        data_.Blend = kOpenGround;
    } else if (!isBorn_) {
        data_.Blend = kSea;
    }
    RefreshInfo();
}

void HexInfoPoint::SetBornUnit(bool isBorn, MysteryTeamType team) {
    if (isBorn == isBorn_ && team == bornTeam_) return;
    // Both fields are set before the last line because each of its branches ends in RefreshInfo,
    // which reads them. Taking the mark away later does not bring back the terrain that was opened
    // for it.
    isBorn_ = isBorn;
    bornTeam_ = team;
    isBorn && !IsMoveable() ? ChangeMoveable() : RefreshInfo();
}

void HexInfoManager::Describe(Engine::Fields& fields) {
    fields.Add("PointCollector", PointCollector);
}

void HexInfoManager::OnDispose() {
    if (PointCollector) PointCollector->Destroy();
}

void HexInfoManager::SetInfoPoint(Engine::Vec3 position, const MP_HexData& data, int arrayX, int arrayY, int hexX,
                                  int hexY) {
    if (!PointCollector) PointCollector = Engine::SceneObject::Create("HexInfoCollector");
    PointCollector->SetAsLastSibling();

    HexInfoPoint& point = TakePoint();
    point.SetInfo(data, arrayX, arrayY, hexX, hexY);
    Engine::SceneObject& tile = point.Object();
    tile.SetPosition({position.x, kTileHeight, position.z});
    tile.SetName(Engine::Format("Hex Info ({0},{1})", hexX, hexY));
    tile.SetParent(PointCollector);
    tile.SetActive(true);
    using_.push_back(&point);
}

HexInfoPoint& HexInfoManager::TakePoint() {
    if (!stored_.empty()) {
        HexInfoPoint* stored = stored_.front();
        stored_.erase(stored_.begin());
        // An entry whose tile no longer exists is dropped here, and a new tile is built instead.
        if (stored) return *stored;
    }
    Engine::SceneObject* tile = Engine::SceneObject::Create({});
    tile->SetLocalScale({kTileWidth, kTileThickness, kTileWidth});
    // The mesh has corners on its x axis, while the grid's hexes point along z.
    tile->SetLocalEulerAngles({0, 90, 0});
    tile->AddComponent<Engine::MeshRenderer>()->SetMesh(HexGround());
    return *tile->AddComponent<HexInfoPoint>();
}

void HexInfoManager::RecyclePoints() {
    // The list is emptied before the loop. Tiles are stored in the order in which they were
    // placed, and TakePoint takes from the front, so the longest stored is reused first.
    for (HexInfoPoint* point : std::exchange(using_, {})) {
        if (!point) continue;
        stored_.push_back(point);
        point->Object().SetActive(false);
    }
}

HexInfoPoint* HexInfoManager::SelectHexInfoPoint(int hexX, int hexY) const {
    for (HexInfoPoint* point : using_) {
        if (point && point->HexPos().Equals(hexX, hexY)) return point;
    }
    return nullptr;
}

HexInfoPoint* HexInfoManager::SelectHexInfoPoint(const Vector3s& position) const {
    const Vector2i hex = HexUtility::Position2Hex(ToVector3(position));
    return SelectHexInfoPoint(hex.x, hex.y);
}
