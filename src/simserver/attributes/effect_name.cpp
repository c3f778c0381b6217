/*
 * Turns an effect type into readable text, by arithmetic for the regular troop statistics and by a
 * table for the rest.
 */
#include "simserver/attributes/effect_name.hpp"

#include <array>
#include <map>

namespace GameServerAttribute {

std::string EffectName(Orv::Data::EffectType type) {
    // The hundreds say whose statistic it is, and the rest which.
    constexpr std::array kTroops = {"Total_", "Infantry_", "Archer_", "Rider_"};
    // The order matters: the position plus 1 is the last two digits of the id.
    constexpr std::array kStatistics = {"Attack_Percentage", "Attack_Plus", "Defence_Percentage", "Defence_Plus",
                                        "Hp_Percentage",     "Hp_Plus",     "Speed_Percentage",   "Speed_Plus"};
    static const std::map<int, std::string> kOthers = {{0, "Inactive"},
                                                       {1, "AngerPatch"},
                                                       {2, "HpPatchImmediately"},
                                                       {3, "HpPatchImmediately_Directly"},
                                                       {4, "HpPatchContinuity"},
                                                       {5, "HpPatchContinuity_Directly"},
                                                       {109, "Total_Speed_Final"},
                                                       {801, "Hero_Leading_Percentage"},
                                                       {802, "Hero_Leading_Plus"},
                                                       {901, "Gold_SecondGet_Percentage"},
                                                       {902, "Gold_SecondGet_Plus"},
                                                       {904, "Population_Limit_Plus"},
                                                       {905, "Gold_LevelStart"}};
    const int id = static_cast<int>(type);
    // For 203 the troop is 1 and the statistic 2, which gives "Infantry_Defence_Percentage". Being
    // unsigned, an index below 0 wraps to a huge number and fails the range test, as with id 4 or
    // 200.
    const size_t troop = id / 100 - 1;
    const size_t statistic = id % 100 - 1;
    // 109 has troop 0 but statistic 8, one past the end, so it falls through to the table.
    if (troop < kTroops.size() && statistic < kStatistics.size()) {
        return std::string(kTroops[troop]) + kStatistics[statistic];
    }
    const auto found = kOthers.find(id);
    // An id in neither place, such as 903, comes back as its digits.
    return found == kOthers.end() ? std::to_string(id) : found->second;
}

}  // namespace GameServerAttribute
