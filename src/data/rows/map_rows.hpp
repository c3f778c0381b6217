#pragma once

#include "data/json_row.hpp"

namespace Orv::Data {

// "terrain_data": the id is the attribute of a hex in the level.
class TerrainJsonData final : public JsonRow {
public:
    int Name() const { return Int("name_id"); }
    // The cost of crossing a hex; 0 is impassable.
    int HexBlock() const { return Int("block"); }
    int edit() const { return Int("edit"); }
    std::string iconName() const { return Text("icon"); }
};

// "mapmodel_data": a piece of scenery.
class MapModelJsonData final : public JsonRow {
public:
    int grid() const { return Int("grid"); }
    int terrainType() const { return Int("terrain_type"); }
    int nameId() const { return Int("name_id"); }
    int sightCost() const { return Int("sight_cost"); }
    int moveCost() const { return Int("move_Cost"); }
    std::string templateName() const { return Text("prefab"); }
};

// A resource on the map. No file is loaded for it.
class BigMapResJsonData final : public JsonRow {
public:
    int GetId() const override { return Int("ID"); }
    int Name_id() const { return Int("Name_id", 1); }
    int Type() const { return Int("Type", 1); }
    int Lv() const { return Int("Lv", 1); }
    int LvMax() const { return Int("LvMax", 1); }
    int Product_id() const { return Int("Product_id", 1); }
    int CDTime() const { return Int("CDTime", 1); }
    int Capacity() const { return Int("Capacity", 1); }
    int Exp() const { return Int("Exp", 1); }
    int GatherRate() const { return Int("GatherRate", 1); }
    std::string Terrain() const { return Text("Terrain"); }
    std::string Icon() const { return Text("Icon"); }
};

}  // namespace Orv::Data

// "treasure_data".
class TreasureJsonData final : public Orv::Data::JsonRow {
public:
    std::string TemplateName() const { return Text("prefab"); }
    std::string InfoIcon() const { return Text("icon_icon"); }
    int Effect() const { return Int("effect"); }
    std::string DeadEffect() const { return Text("dead_effect"); }
    int GatherTime() const { return Int("gather_time"); }
};
