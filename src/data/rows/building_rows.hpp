#pragma once

#include <optional>
#include <utility>

#include "data/json_row.hpp"
#include "data/rows/enums.hpp"

class CutImage;

namespace Orv {
enum Unit_EType : int;
}

namespace Orv::Data {

class AttributeJsonData;

// "building_data".
class BuildingJsonData final : public JsonRow {
public:
    BigMapResType resType() const { return static_cast<BigMapResType>(Int("type", 1)); }
    // The kind of sub-building that can be attached; 0 for none.
    BigMapResType subType() const { return static_cast<BigMapResType>(Int("sub_type", 1)); }
    int nameId() const { return Int("name_id"); }
    std::string templateName() const { return Text("prefab"); }
    std::string lodIcon() const { return Text("lod_icon"); }
    std::string info2DIcon() const { return Text("info_2D"); }
    // The radius, in hexes, of the ground that it takes.
    int grid() const { return Int("grid"); }
    bool walkable() const { return Int("not_walkable") == 0; }
    int buildingHp() const { return Int("building_hp"); }
    std::string destroyEffect() const { return Text("destroy_prefab"); }
    // In thousandths.
    int resistanceRate() const { return Int("resistance_rate"); }
    // In hundreds of anger.
    int skillCD() const { return Int("skill_cd"); }
    int skillID() const { return Int("skill_id"); }
    int techID() const { return Int("tech_id"); }
    // The technology that unlocks it; 0 for none.
    int culture_tree_id() const { return Int("culture_tree_id"); }
    int gold() const { return Int("gold"); }
    // The population that it takes up.
    int worker() const { return Int("worker"); }
    int attributesID() const { return Int("attributes_ID"); }
    int CityID() const { return Int("city_ID"); }
    int fx() const { return Int("fx"); }
    BattleDistance rangeType() const;
    BuildingAttackType battleType() const;

    Unit_EType unitType() const;
    bool IsMainBuilding() const;
    bool IsSubBuilding() const;
    // Whether it stays visible out of sight.
    bool IsWall() const;
    bool IsUnlock() const;

    // None when it has no effects.
    RowPtr<AttributeJsonData> AttributeData() const;
    // The population that it adds.
    int BuffPopulation() const;

    // (effect id, summed value) over the buildings, in the order in which the effects first appear.
    static std::vector<std::pair<int, int>> TotalEffects(const std::vector<int>& buildingIds);

private:
    mutable BattleDistance rangeType_ = BattleDistance::Unknow;
    mutable BuildingAttackType battleType_ = BuildingAttackType::Unknow;
    mutable std::optional<int> population_;
};

// "building_spawn_data": a building that stands when its stage starts.
class BuildingSpawnJsonData final : public JsonRow {
public:
    int stage_id() const { return Int("stage_id"); }
    int building_id() const { return Int("building_id"); }
    int sub_building_id() const { return Int("sub_building_id"); }
    // A hex, as "x,y".
    std::string postion() const { return Text("postion"); }
    int rotation() const { return Int("rotate"); }
    int force_id() const { return Int("force_id"); }
};

// "city_data".
class CityJsonData final : public JsonRow {
public:
    int name_id() const { return Int("name_id"); }
    std::string color() const { return Text("color"); }
    std::string res_icon() const { return Text("res_icon"); }
};

// "store_data": what a building can produce.
class StoreJsonData final : public JsonRow {
public:
    int StoreID() const { return Int("store_id"); }
    Unit_EType UnitType() const { return static_cast<Unit_EType>(Int("unit_type")); }
    // For an army, its hero.
    int TableID() const { return Int("table_id"); }
    int Gold() const { return Int("gold_buy"); }
    int ProductionTime() const { return Int("production_time"); }

    // Shows an army's hero, in a circle. Any other product leaves the image as it is.
    void SetProduct2DIcon(CutImage* image) const;
};

}  // namespace Orv::Data
