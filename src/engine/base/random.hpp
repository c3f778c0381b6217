#pragma once

#include <cstdint>
#include <functional>

// The game's one source of chance: the same seed gives the same sequence on every platform.
namespace Engine::Random {

void Seed(uint64_t seed);

// Replaces the generator by a function that gives fractions in [0, 1], until it is set to none again.
void SetSource(std::function<double()> source);

// In [0, 1].
float Value();

// In [min, max].
float Range(float min, float max);

// In [min, max); `min` when the range is empty.
int Range(int min, int max);

// In [min, max].
int RangeInclusive(int min, int max);

}  // namespace Engine::Random
