/*
 * Keeps two building values from the parameter table in memory and supplies the guild tower
 * colours. Init copies the values, and the getters return these copies without touching the table.
 */
#include "data/game_config.hpp"

#include "data/data_system.hpp"
#include "ui/color_config.hpp"

namespace Orv::GameConfig {
namespace {

// Both are given in thousandths.
constexpr int kBurningRateParameter = 24;
constexpr int kDestroyTimeParameter = 25;

float burningHpRate = 0;
float destroyTime = 0;

}  // namespace

// Needs the loaded tables, so DataSystem::LoadData calls it last. A missing row leaves 0.
void Init() {
    // A table value of 300 becomes 0.3.
    burningHpRate = DataSystem::ParameterFloat(kBurningRateParameter) * 0.001f;
    destroyTime = DataSystem::ParameterFloat(kDestroyTimeParameter) * 0.001f;
}

float BuildingBurningHpRate() {
    return burningHpRate;
}

float BuildingDestroyTime() {
    return destroyTime;
}

}  // namespace Orv::GameConfig

namespace Orv::WorldGuildTowerConfig {

Engine::Color alliance() {
    // Parsed from the text on each call.
    return ColorConfig::hexToColor("#40b0ea");
}

Engine::Color hostile() {
    return ColorConfig::hexToColor("#e2d641");
}

Engine::Color frontierAlliance() {
    return ColorConfig::hexToColor("#ffffff");
}

Engine::Color frontierHostile() {
    return ColorConfig::hexToColor("#f77f7f");
}

}  // namespace Orv::WorldGuildTowerConfig
