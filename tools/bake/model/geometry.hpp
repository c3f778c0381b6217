#pragma once

#include <array>
#include <vector>

#include "engine/base/math.hpp"

namespace Bake::Model {

using Engine::IVec2;
using Engine::Mat4;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

enum class Finish : uint8_t { Matte, Metal, Glow };

struct Surface {
    Vec3 color{1};
    Finish finish = Finish::Matte;
    // The colour is a grey that the game multiplies by the owner's colour.
    bool team = false;
};

// Clockwise seen from outside.
struct Triangle {
    std::array<Vec3, 3> points;
    std::array<Vec3, 3> normals;
    Surface surface;
    // Shared by the triangles of one primitive: contours are drawn only between different ones.
    int shape = 0;

    // Points outwards, and is twice the area long.
    Vec3 Cross() const { return glm::cross(points[1] - points[0], points[2] - points[0]); }
};

using Geometry = std::vector<Triangle>;

// Keeps faces pointing outwards, also through a mirror.
void Transform(Geometry& geometry, const Mat4& matrix);
Geometry Turned(Geometry geometry, float yaw);
void Append(Geometry& geometry, const Geometry& more);
Engine::Bounds BoundsOf(const Geometry& geometry, const Mat4& space = Mat4(1));

void ShadeFlat(Geometry& geometry);
void ShadeSmooth(Geometry& geometry);

// Casts flat triangles along z onto the side of `target` that faces +z, and lifts them off it.
Geometry Project(const Geometry& flat, const Geometry& target, float lift);

// Moves every corner by up to `amount`; corners that coincide stay together.
void Roughen(Geometry& geometry, float amount, int seed);

// A repeatable fraction in [0, 1).
inline float Noise(int a, int b = 0, int c = 0) {
    uint32_t bits = uint32_t(a) * 0x9E3779B1u + uint32_t(b) * 0x85EBCA77u + uint32_t(c) * 0xC2B2AE3Du + 0x27D4EB2Fu;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    return float((bits ^ bits >> 15) >> 8) / float(1 << 24);
}

inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace Bake::Model
