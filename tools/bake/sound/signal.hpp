#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/sound_bank.hpp"
#include "engine/base/math.hpp"

namespace Bake {

inline constexpr float kSampleRate = Engine::Recording::kSampleRate;

// Stereo sound being worked on: left in x, right in y, full scale at 1.
using Signal = std::vector<Engine::Vec2>;

inline size_t FramesIn(double seconds) {
    return std::max(0, Engine::RoundToInt(seconds * kSampleRate));
}

// Each side's share for a place from -1 (left) to 1 (right), at equal power.
inline Engine::Vec2 Panned(float pan) {
    const float angle = (Engine::Clamp(pan, -1.0f, 1.0f) + 1) * Engine::kPi / 4;
    return {std::cos(angle), std::sin(angle)};
}

// The same white noise in every bake.
class Hiss {
public:
    // From -1 to 1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int32_t>(state_) / 2147483648.0f;
    }

private:
    uint32_t state_ = 0x9E3779B9;
};

}  // namespace Bake
