#pragma once

#include <string_view>

namespace Bench {

// `orv-bench --play-stage STAGE MINUTES` plays a stage of the real game and prints its figures.
inline constexpr std::string_view kPlayStageFlag = "--play-stage";
int PlayStage(int stage, float minutes);

// `orv-bench --play-armies` plays the game of opponents left to themselves once and prints its figures.
inline constexpr std::string_view kPlayArmiesFlag = "--play-armies";
int PlayArmies();

}  // namespace Bench
