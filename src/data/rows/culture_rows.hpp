#pragma once

#include "data/json_row.hpp"
#include "engine/base/color.hpp"

namespace Orv::Data {

// "civilization_data".
class CivilizationJsonData final : public JsonRow {
public:
    std::string Keyword() const { return Text("keyword"); }
    std::string NameArray() const { return Text("name_array"); }
    std::string icon() const { return Text("icon"); }
    std::string lobby_bg() const { return Text("lobby_bg"); }
};

// "tech_data".
class TechJsonData final : public JsonRow {
public:
    int sort() const { return Int("sort"); }
    int require_tech() const { return Int("require_tech"); }
    int time() const { return Int("time"); }
    int gold_boost() const { return Int("gold_boost"); }
    int name_id() const { return Int("name_id"); }
    int MissionFunctionID() const { return Int("missionfunction_id"); }
    int Value1() const { return Int("value1"); }
    int Value2() const { return Int("value2"); }
    int Boost() const { return Int("boost"); }
    std::string Icon() const { return Text("icon"); }
};

}  // namespace Orv::Data

// The state of a node or a link of the culture tree.
enum class CultureUnitStatus { Lock = 0, Unlock = 1, Learned = 2, UnLink = 3, Link = 4 };

// "culture_tree_data": a technology.
class CultureTreeJsonData final : public Orv::Data::JsonRow {
public:
    // 1 to 5.
    int ColorType() const { return Int("color"); }
    std::string Icon() const { return Text("icon"); }
    int StringID() const { return Int("string_id"); }
    int AttributesID() const { return Int("attributes_id"); }
    int GoldCost() const { return Int("gold"); }
    Engine::Color GetCultureColor() const;
};

// "culture_tree_civ_data": a culture tree, whose layout is "Json/CultureTree/" + its id.
class CultureTreeCivJsonData final : public Orv::Data::JsonRow {
public:
    std::string Description() const { return Text("name"); }
    std::string iconName() const { return Text("iconName"); }
    // The bright icon for a node that is unlocked or learned, otherwise the dim one.
    std::string GetIconName(CultureUnitStatus status) const;
};
