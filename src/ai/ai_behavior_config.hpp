/*
 * Holds the behaviour names as compile-time string views, inline so that all sources that include
 * them share one object for each. Each text repeats its constant's identifier exactly, so a rename
 * has to change both.
 */
#pragma once

#include <string_view>

// The names of behaviours.
namespace Orv::AIBehaviorConfig {

inline constexpr std::string_view Wait = "Wait";
// The four search names pair Enemy or Building with AtkRange or AlertRange.
inline constexpr std::string_view SearchEnemyBaseOnAtkRange = "SearchEnemyBaseOnAtkRange";
inline constexpr std::string_view SearchEnemyBaseOnAlertRange = "SearchEnemyBaseOnAlertRange";
inline constexpr std::string_view SearchBuildingBaseOnAtkRange = "SearchBuildingBaseOnAtkRange";
inline constexpr std::string_view SearchBuildingBaseOnAlertRange = "SearchBuildingBaseOnAlertRange";
inline constexpr std::string_view Move = "Move";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view Die = "Die";
inline constexpr std::string_view Rejoin = "Rejoin";
inline constexpr std::string_view March = "March";
inline constexpr std::string_view Fight = "Fight";
inline constexpr std::string_view Assemble = "Assemble";
inline constexpr std::string_view Disband = "Disband";
inline constexpr std::string_view RandomWalk = "RandomWalk";

}  // namespace Orv::AIBehaviorConfig
