#pragma once

#include <cstdint>

// The clocks of the frame loop. They move only when a frame begins, so they can be stepped by hand.
namespace Engine::Time {

inline constexpr float kFixedStep = 0.02f;

// A longer frame counts as this long.
inline constexpr float kLongestFrame = 0.08f;

// Scaled seconds since the previous frame; inside a fixed step, kFixedStep.
float Delta();

// The same, whatever the time scale.
float UnscaledDelta();

// Scaled seconds since the start.
double Now();

// Seconds since the start, whatever the time scale.
double Unscaled();

// Frames begun so far.
int64_t FrameCount();

// 0 pauses the game. A change acts from the next frame on.
float Scale();
void SetScale(float scale);

}  // namespace Engine::Time
