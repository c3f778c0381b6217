/*
 * Answers questions about buildings and products that take more than one field read. Kind tests
 * compare the row's type number, effects are reached by following the attribute id to an
 * AttributeJsonData row, and a product's picture comes through its hero row. The range, the battle
 * type and the population bonus are kept in mutable members after the first successful read, so
 * even these const getters write to the row.
 */
#include "data/rows/building_rows.hpp"

#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_utility.hpp"

namespace Orv::Data {

BattleDistance BuildingJsonData::rangeType() const {
    // Unknow (999) marks a field not read yet; 0 could not, because it is Melee.
    if (rangeType_ == BattleDistance::Unknow) rangeType_ = static_cast<BattleDistance>(Int("range_type"));
    return rangeType_;
}

BuildingAttackType BuildingJsonData::battleType() const {
    if (battleType_ == BuildingAttackType::Unknow) battleType_ = static_cast<BuildingAttackType>(Int("battle_type"));
    return battleType_;
}

Unit_EType BuildingJsonData::unitType() const {
    return resType() == BigMapResType::castle ? Unit::eCastle : Unit::eBuilding;
}

bool BuildingJsonData::IsMainBuilding() const {
    const BigMapResType kind = resType();
    // Holds only while the four main kinds stay numbered without gaps, 10 to 13.
    return kind >= BigMapResType::main_people && kind <= BigMapResType::main_gold;
}

bool BuildingJsonData::IsSubBuilding() const {
    const BigMapResType kind = resType();
    return kind >= BigMapResType::sub_people && kind <= BigMapResType::sub_gold;
}

bool BuildingJsonData::IsWall() const {
    using enum BigMapResType;
    const BigMapResType kind = resType();
    // A sub_technics building passes both this test and IsSubBuilding.
    return kind == wall || kind == wallGate || kind == pillar || kind == sub_technics;
}

bool BuildingJsonData::IsUnlock() const {
    const int technology = culture_tree_id();
    // Id 0 returns true before the attribute manager is asked.
    return technology == 0 || Database().AttributeManager().IsLearnedTech(technology);
}

RowPtr<AttributeJsonData> BuildingJsonData::AttributeData() const {
    const int id = attributesID();
    return id == 0 ? nullptr : DataSystem::GetData<AttributeJsonData>(id);
}

int BuildingJsonData::BuffPopulation() const {
    if (population_) return *population_;
    const auto attribute = DataSystem::GetData<AttributeJsonData>(attributesID());
    if (!attribute) return 0;
    // Set only once the row is found, so a missing row gives 0 and is looked up again on the next
    // call.
    population_ = 0;
    for (size_t slot = 0; slot < attribute->Effects().size(); ++slot) {
        const auto effect = static_cast<EffectType>(attribute->Effects()[slot]);
        if (effect == EffectType::Population_Limit_Plus) *population_ += attribute->Values()[slot];
    }
    return *population_;
}

std::vector<std::pair<int, int>> BuildingJsonData::TotalEffects(const std::vector<int>& buildingIds) {
    std::vector<std::pair<int, int>> totals;
    for (const int id : buildingIds) {
        const auto building = DataSystem::GetData<BuildingJsonData>(id);
        const auto attribute = building ? building->AttributeData() : nullptr;
        if (!attribute) continue;
        for (size_t slot = 0; slot < attribute->Effects().size(); ++slot) {
            const int effect = attribute->Effects()[slot];
            if (effect <= 0) continue;
            auto total = std::ranges::find(totals, effect, &std::pair<int, int>::first);
            // Emplacing may reallocate the vector, so the iterator is taken from its result.
            // Effect 904 with 10 in one building and 5 in another ends as (904, 15), and a
            // building id listed twice counts twice.
            if (total == totals.end()) total = totals.emplace(total, effect, 0);
            total->second += attribute->Values()[slot];
        }
    }
    return totals;
}

void StoreJsonData::SetProduct2DIcon(CutImage* image) const {
    if (UnitType() != Unit::eArmy) return;
    const auto hero = DataSystem::GetData<HeroJsonData>(TableID());
    if (!hero) return Engine::Log::Error("Store row {} names hero {}, who has no row", ID(), TableID());
    UIUtility::LoadHeroSprite(image, hero->Icon(), SpriteType::CharIcon_Circle);
}

}  // namespace Orv::Data
