#pragma once

#include <string>
#include <vector>

#include "ai/stages/mystery_stage_data.hpp"
#include "data/json_row.hpp"
#include "engine/scene/component.hpp"
#include "proto/positions.hpp"
#include "terrain/level/level_records.hpp"

namespace Orv::Data {
class TerrainJsonData;
}

// A tile that shows whether a hex can be walked on, or whose units are born there. It edits its own copy of the hex's
// record, and never the level.
class HexInfoPoint final : public Engine::Component {
public:
    void SetInfo(const MP_HexData& data, int arrayX, int arrayY, int hexX, int hexY);
    void RefreshInfo();

    const MP_HexData& GetData() const { return data_; }
    Vector2i HexPos() const { return hexPos_; }
    // Its place in the level's hex map.
    int ArrayX() const { return arrayX_; }
    int ArrayY() const { return arrayY_; }
    bool IsMoveable() const;

    // Between open ground and sea. A born point stays open.
    void ChangeMoveable();
    // A born point on blocked ground opens it.
    void SetBornUnit(bool isBorn, MysteryTeamType team);

    // The terrain's name, and whether it can be walked on.
    std::string Type;
    std::string MoveDescription;

private:
    void Show(std::string_view material);

    MP_HexData data_;
    Orv::Data::RowPtr<Orv::Data::TerrainJsonData> terrain_;
    Vector2i hexPos_;
    int arrayX_ = -1;
    int arrayY_ = -1;
    bool isBorn_ = false;
    MysteryTeamType bornTeam_ = MysteryTeamType::Player;
};

// For inspecting a map: lays out such tiles, and reuses them. Fields: PointCollector, their parent, made when absent.
class HexInfoManager final : public Engine::Component {
public:
    using Points = std::vector<Engine::Ref<HexInfoPoint>>;

    void SetInfoPoint(Engine::Vec3 position, const MP_HexData& data, int arrayX, int arrayY, int hexX, int hexY);
    const Points& GetUsingPoints() const { return using_; }
    void RecyclePoints();

    // The first that was placed on the hex, or none.
    HexInfoPoint* SelectHexInfoPoint(int hexX, int hexY) const;
    HexInfoPoint* SelectHexInfoPoint(const Orv::Vector3s& position) const;

    void Describe(Engine::Fields& fields) override;
    void OnDispose() override;

    Engine::Ref<Engine::SceneObject> PointCollector;

private:
    HexInfoPoint& TakePoint();

    Points using_;
    Points stored_;
};
