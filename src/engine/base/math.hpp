#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

// Space is left-handed: x right, y up, z forward. Angles are in degrees, and a positive yaw turns clockwise seen from
// above. Screen and viewport coordinates start at the bottom left. Vectors start as zero, rotations as identity.
namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

// Unlike std::clamp this is defined for low > high: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

// Conversions to integer that saturate, and give 0 for not-a-number. Halves round to even.
int TruncateToInt(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

// `value` wrapped into [0, length).
float Repeat(float value, float length);

// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

bool Approximately(float a, float b);
bool Approximately(Vec3 a, Vec3 b);

inline float SqrLength(Vec3 vector) {
    return glm::dot(vector, vector);
}

// A vector too short to have a direction gives zero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance);

// The unsigned angle between two directions; 0 when either is zero.
float Angle(Vec3 from, Vec3 to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

// The all-zero quaternion counts as identity.
Quat Normalized(Quat rotation);

// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z) {
    return FromEuler(Vec3(x, y, z));
}

// Each angle is in [0, 360).
Vec3 ToEuler(Quat rotation);

Quat AngleAxis(float degrees, Vec3 axis);

// Turns +z to `forward`; identity when that is zero.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

Quat Slerp(Quat from, Quat to, float t);

// Scales, then rotates, then moves.
Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale);

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// An axis-aligned box.
struct Bounds {
    Vec3 min, max;

    static Bounds FromCenter(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    void Encapsulate(Vec3 point);
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;

    // The box around this one after the transformation.
    Bounds Transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

// The points p with dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal;
    float distance = 0;

    static Plane Through(Vec3 point, Vec3 normal);

    // Positive on the side that the normal points to.
    float DistanceTo(Vec3 point) const { return glm::dot(normal, point) + distance; }

    // How far along the ray the plane is hit; none when it is parallel or behind.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace Engine
