#pragma once

#include "engine/base/math.hpp"

namespace Bake {

// As in "Terrain/Shaders/Heights.glsl".
namespace Heights {
inline constexpr float kSeaFloor = 0.15f;
inline constexpr float kSeaLevel = 0.40f;
inline constexpr float kDryLand = 0.47f;
inline constexpr float kMountainFoot = 0.66f;
}  // namespace Heights

// Anticlockwise seen from above, as hexes and river decals are turned.
inline Engine::Vec2 Turned(Engine::Vec2 vector, float degrees) {
    const float cosine = std::cos(degrees * Engine::kDegToRad), sine = std::sin(degrees * Engine::kDegToRad);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

}  // namespace Bake
