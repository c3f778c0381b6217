#pragma once

#include "engine/base/math.hpp"
#include "world/hex/hex_types.hpp"

namespace Engine {
class Camera;
}

namespace UnknownUtility {

// Where the camera's ray through the pointer meets the ground plane, even behind the camera; the ray's start when it
// is level.
Engine::Vec3 MouseCastPos(const Engine::Camera& camera, float hexSize = 0);

// Between a hex address and its place in a per-hex table.
inline Vector2i Hex2Index(Vector2i hex) {
    return {hex.x, hex.y >> 1};
}

inline Vector2i Index2Hex(Vector2i index) {
    return {index.x, 2 * index.y + (index.x & 1)};
}

}  // namespace UnknownUtility
