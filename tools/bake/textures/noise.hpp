#pragma once

#include <array>
#include <cstdint>

#include "engine/base/math.hpp"

namespace Bake {

enum class NoiseKind {
    Value,     // soft blotches
    Smooth,    // rolling, without a visible grid
    Ridged,    // sharp crests
    Billow,    // rounded puffs with creases between them
    Cellular,  // 0 at scattered points, rising with the distance from them
    Cracks,    // 0 along the borders between those points' cells
    Patches,   // one value for each of those cells
};

constexpr auto EnumNames(NoiseKind) {
    return std::array{"value", "smooth", "ridged", "billow", "cellular", "cracks", "patches"};
}

// Layers of noise that repeat with period 1 in both directions.
struct Noise {
    // From 0 to 1.
    float At(Engine::Vec2 point) const;

    NoiseKind kind = NoiseKind::Smooth;
    // How many features fit into one period of the first layer; each further layer has twice as many.
    Engine::IVec2 cells{4};
    int octaves = 1;
    // The weight of each layer against the one before.
    float roughness = 0.5f;
    uint32_t seed = 0;
};

}  // namespace Bake
