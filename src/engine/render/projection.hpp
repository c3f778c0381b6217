#pragma once

#include <array>

#include "engine/base/math.hpp"

// View space looks along -z, and clip space runs from -1 to 1 on every axis, on the screen and in render targets alike.
namespace Engine {

// The inverse of Trs(eye, rotation, (1, 1, -1)).
Mat4 ViewMatrix(Vec3 eye, Quat rotation);
Mat4 Orthographic(float left, float right, float bottom, float top, float near, float far);
Mat4 Perspective(float verticalDegrees, float aspect, float near, float far);

// What a camera sees.
struct Frustum {
    static Frustum Of(const Mat4& viewProjection);

    // False only when the box lies wholly behind one of the planes.
    bool Intersects(const Bounds& bounds) const;

    // Left, right, bottom, top, near and far; normalised and facing inwards.
    std::array<Plane, 6> planes;
};

}  // namespace Engine
