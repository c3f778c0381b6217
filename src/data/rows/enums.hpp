/*
 * Names the numbers that table rows hold for buildings, armies, skills and effects. The row
 * classes cast plain integers to these types without checking them, so a value must keep matching
 * the data, and a number without an enumerator can still turn up in a variable.
 */
#pragma once

namespace Orv {

enum class BattleDistance {
    Melee = 0,
    Range = 1,
    // Stands for a field not read yet in BuildingJsonData, so no row should use it as a real
    // value.
    Unknow = 999,
};

// Only a Counter building strikes back.
enum class BuildingAttackType {
    Unattackable = 0,
    Uncounter = 1,
    Counter = 2,
    Unknow = 999,
};

// The kinds of building.
enum class BigMapResType {
    // The one kind that unitType reports as Unit::eCastle; all others become Unit::eBuilding.
    castle = 1,
    // IsMainBuilding tests 10 to 13 as a range, so a kind numbered between them would count as a
    // main building.
    main_people = 10,
    main_politics = 11,
    main_technics = 12,
    main_gold = 13,
    // IsSubBuilding does the same with 50 to 53.
    sub_people = 50,
    sub_politics = 51,
    sub_technics = 52,
    sub_gold = 53,
    attackTower = 100,
    wall = 101,
    wallGate = 102,
    pillar = 103,
    bastion = 110,
    npccity = 200,
    barbarianbase = 300,
    wonder = 400,
    editor = 500,
};

namespace Data {

enum class ArmyCategory {
    // Negative because 0 is taken by CannotProduce.
    Unknow = -1,
    CannotProduce = 0,
    Infantry = 1,
    Archer = 2,
    Rider = 3,
    SiegeVehicle = 4,
    Caravan = 5,
    Scout = 6,
};

enum class SkillTargeting {
    CurrentTargetCircle = 1,
    MultipleTarget_Sector = 2,
    MultipleTarget_Circle = 3,
    MultipleAlly = 4,
};

// What a skill, a building, a technology or a badge does. Percentages are given in thousandths.
enum class EffectType {
    // Marks an empty slot: EffectSetJsonData::Effects drops it, and TotalEffects skips ids of 0 or
    // less.
    Inactive = 0,
    AngerPatch = 1,
    HpPatchImmediately = 2,
    HpPatchImmediately_Directly = 3,
    HpPatchContinuity = 4,
    HpPatchContinuity_Directly = 5,
    Total_Attack_Percentage = 101,
    Total_Attack_Plus = 102,
    Total_Defence_Percentage = 103,
    Total_Defence_Plus = 104,
    Total_Hp_Percentage = 105,
    Total_Hp_Plus = 106,
    Total_Speed_Percentage = 107,
    Total_Speed_Plus = 108,
    Total_Speed_Final = 109,
    Infantry_Attack_Percentage = 201,
    Infantry_Attack_Plus = 202,
    Infantry_Defence_Percentage = 203,
    Infantry_Defence_Plus = 204,
    Infantry_Hp_Percentage = 205,
    Infantry_Hp_Plus = 206,
    Infantry_Speed_Percentage = 207,
    Infantry_Speed_Plus = 208,
    Archer_Attack_Percentage = 301,
    Archer_Attack_Plus = 302,
    Archer_Defence_Percentage = 303,
    Archer_Defence_Plus = 304,
    Archer_Hp_Percentage = 305,
    Archer_Hp_Plus = 306,
    Archer_Speed_Percentage = 307,
    Archer_Speed_Plus = 308,
    Rider_Attack_Percentage = 401,
    Rider_Attack_Plus = 402,
    Rider_Defence_Percentage = 403,
    Rider_Defence_Plus = 404,
    Rider_Hp_Percentage = 405,
    Rider_Hp_Plus = 406,
    Rider_Speed_Percentage = 407,
    Rider_Speed_Plus = 408,
    Hero_Leading_Percentage = 801,
    Hero_Leading_Plus = 802,
    Gold_SecondGet_Percentage = 901,
    Gold_SecondGet_Plus = 902,
    // BuffPopulation adds up the slots that hold this effect.
    Population_Limit_Plus = 904,
    Gold_LevelStart = 905,
};

}  // namespace Data
}  // namespace Orv
