/*
 * Collects constants that game code refers to by name: animation names, template folders, row ids
 * of the audio and particle tables, tags and skill kinds. Most are fixed at compile time. The
 * exceptions are the two building values, which Init has to read from the parameter table first,
 * and the tower colours, which are computed when asked for.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/base/color.hpp"

// The game's fixed values that live in code rather than in tables.
namespace Orv {

// Indexes GameConfig::AnimName.
enum class AnimType { idle = 0, move = 1, attack = 2, die = 3 };

namespace GameConfig {

// Reads the two values below from the parameter table; they are 0 until then.
void Init();

// The share of its hit points below which a building burns.
float BuildingBurningHpRate();
// The seconds that a destroyed building takes to sink.
float BuildingDestroyTime();

inline constexpr int MaxMarchQueue = 5;
// The order follows AnimType, whose values are the indices: AnimName[2] is "attack". A new type
// needs its name at the same position and a larger array size.
inline constexpr std::array<std::string_view, 4> AnimName{"idle", "move", "attack", "die"};

// Template folders.
inline constexpr std::string_view HeroPath = "Prefab/Character/Hero/";
// The folders here end with a slash, so a template's name can be appended directly.
inline constexpr std::string_view SoldierPath = "Prefab/Character/Soldier/";
inline constexpr std::string_view BuildingPath = "Prefab/Building/";
inline constexpr std::string_view EnvObjPath = "Prefab/EnvObj/";
inline constexpr std::string_view WorldPath = "Prefab/World/";

// Rows of the audio table.
inline constexpr int OtherArmyBornAudioID = 260;
// The ids are not listed in numeric order, so look through the whole block for a clash before
// adding one.
inline constexpr int BuildingDestroyAudioID = 303;
inline constexpr int BuildingBurningAudioID = 302;
inline constexpr int BuildingDoneAudioID = 300;
inline constexpr int BuildingConstructionAudioID = 301;
inline constexpr int UnitTrainDoneAudioID = 200;
inline constexpr int UnitDeadAudioID = 202;
inline constexpr int SelectHexAudioID = 400;
inline constexpr int SelectBuildingAudioID = 401;
inline constexpr int SelectUnitAudioID = 402;
inline constexpr int MarchUnitAudioID = 204;

// Rows of the particle table.
inline constexpr int FX_DestMove_Hex = 17;
inline constexpr int FX_DestMove_Friendy = 18;
inline constexpr int FX_DestMove_Enemy = 19;
inline constexpr int FX_DestMove_Owner = 20;
inline constexpr int FX_LongTap = 24;
// Lies apart from the other DestMove ids, which run from 17 to 20, so it can't be reached by
// counting on from them.
inline constexpr int FX_DestMove_OwnerArmy = 34;
inline constexpr int FX_camp = 2004;
inline constexpr int FX_armyselect01 = 2005;
inline constexpr int FX_armyselect02 = 2006;
inline constexpr int FX_armyselect03 = 2007;
// A cap id is the plain id of the same number plus 3: 2005 goes with 2008, and 2007 with 2010.
inline constexpr int FX_armyselect_cap01 = 2008;
inline constexpr int FX_armyselect_cap02 = 2009;
inline constexpr int FX_armyselect_cap03 = 2010;
inline constexpr int FX_armytarget01 = 2011;
inline constexpr int FX_armytarget02 = 2012;
inline constexpr int FX_armytarget03 = 2013;
inline constexpr int FX_wonder = 2014;
inline constexpr int FX_build = 2015;
inline constexpr int FX_fortburn = 2016;
inline constexpr int FX_gateburn = 2017;
inline constexpr int FX_towerburn = 2018;
inline constexpr int FX_buildburn_01 = 2019;
inline constexpr int FX_buildburn_02 = 2020;
// Skill ranges and fight points share the order player, friend, enemy, so a fight point's id is
// the matching range's id plus 3: 2022 goes with 2025. The drag id, 2027, has no counterpart among
// the ranges.
inline constexpr int FX_skill_range_player = 2021;
inline constexpr int FX_skill_range_friend = 2022;
inline constexpr int FX_skill_range_enemy = 2023;
inline constexpr int FX_fight_point_player = 2024;
inline constexpr int FX_fight_point_friend = 2025;
inline constexpr int FX_fight_point_enemy = 2026;
inline constexpr int FX_fight_point_drag = 2027;
inline constexpr int FX_monster_kill_gold = 4002;

}  // namespace GameConfig

namespace TagConfig {
// For each tag the constant's name and its text are the same; keep them so when adding or renaming
// one.
inline constexpr std::string_view Attacker = "Attacker";
inline constexpr std::string_view AttackerAlly = "AttackerAlly";
inline constexpr std::string_view Defender = "Defender";
inline constexpr std::string_view DefenderAlly = "DefenderAlly";
inline constexpr std::string_view Resource = "Resource";
inline constexpr std::string_view DefenseBuilding = "DefenseBuilding";
inline constexpr std::string_view Wall = "Wall";
inline constexpr std::string_view Trap = "Trap";
inline constexpr std::string_view Building = "Building";
}  // namespace TagConfig

namespace SkillConfig {

// The values are written out, so a kind inserted between two others does not renumber those after
// it.
enum class PerformType { None = 0, Accumulation = 1, Best = 2, Parallel = 3, Replace = 4 };

// The speed, ATK and HP effects come in pairs in which the passive form is the plain value plus 1:
// IncreaseATK is 8 and IncreaseATK_Passive is 9. The remaining effects have no passive form.
enum class EffectType {
    None = 0,
    Damage = 1,
    DamageReduce = 2,
    DamageImmune = 3,
    IncreaseMoveSpeed = 4,
    IncreaseMoveSpeed_Passive = 5,
    IncreaseAtkSpeed = 6,
    IncreaseAtkSpeed_Passive = 7,
    IncreaseATK = 8,
    IncreaseATK_Passive = 9,
    IncreaseHP = 10,
    IncreaseHP_Passive = 11,
    Heal = 12,
};

}  // namespace SkillConfig

namespace WorldGuildTowerConfig {
// These are functions because the colour is parsed from hexadecimal text at run time; a caller
// gets a value of its own and does not depend on the order in which static objects are
// initialised.
Engine::Color alliance();
Engine::Color hostile();
Engine::Color frontierAlliance();
Engine::Color frontierHostile();
}  // namespace WorldGuildTowerConfig

}  // namespace Orv
