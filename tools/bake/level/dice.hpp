#pragma once

#include <cstdint>
#include <vector>

#include "world/hex/hex_types.hpp"

namespace Bake::Level {

// Chance that belongs to one hex and one purpose, so that editing a hex leaves the rest of the level as it was.
class Dice {
public:
    enum class Purpose { Model, Plants };

    Dice(Vector2i hex, Purpose purpose)
        : state_(uint64_t{static_cast<uint32_t>(hex.GetHashCode())} << 8 | static_cast<uint64_t>(purpose)) {}

    // In [0, 1).
    float Value() {
        uint64_t bits = state_ += 0x9E3779B97F4A7C15u;
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9u;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EBu;
        return static_cast<float>(bits >> 40) / 16777216.0f;
    }

    float Between(float low, float high) { return low + (high - low) * Value(); }
    int Below(size_t count) { return static_cast<int>(Value() * static_cast<float>(count)); }

    // 2.25 gives 3 once in four times, and otherwise 2.
    int About(float count) { return static_cast<int>(count + Value()); }

    template <class T>
    const T& Pick(const std::vector<T>& choices) {
        return choices[Below(choices.size())];
    }

private:
    uint64_t state_;
};

}  // namespace Bake::Level
