#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

// The world's hexes are 5 units from centre to corner.
inline constexpr float kWorldHexSize = 5.0f;

// A hex address (x + y even), a hex offset or a chunk address. Also known as WorldAgent::Vector2i.
struct Vector2i {
    static float Distance(Vector2i a, Vector2i b) { return (a - b).magnitude(); }
    static Vector2i Min(Vector2i a, Vector2i b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2i Max(Vector2i a, Vector2i b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    static int Dot(Vector2i a, Vector2i b) { return a.x * b.x + a.y * b.y; }
    static float Magnitude(Vector2i a) { return a.magnitude(); }
    static float SqrMagnitude(Vector2i a) { return a.sqrMagnitude(); }

    float sqrMagnitude() const { return float(x) * float(x) + float(y) * float(y); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    bool Equals(Vector2i other) const { return *this == other; }
    bool Equals(int otherX, int otherY) const { return x == otherX && y == otherY; }
    int GetHashCode() const { return static_cast<int>(static_cast<uint32_t>(x) * 1024u + static_cast<uint32_t>(y)); }
    std::string ToString() const;

    Vector2i operator+(Vector2i other) const { return {x + other.x, y + other.y}; }
    Vector2i operator-(Vector2i other) const { return {x - other.x, y - other.y}; }
    Vector2i operator-() const { return {-x, -y}; }
    auto operator<=>(const Vector2i&) const = default;

    int x = 0;
    int y = 0;
};

// Cube coordinates (q, r, s) or the key of a chunk's quadrant. Also known as WorldAgent::Vector3i.
struct Vector3i {
    bool Equals(Vector3i other) const { return *this == other; }
    int GetHashCode() const {
        return static_cast<int>(static_cast<uint32_t>(Vector2i{x, y}.GetHashCode()) * 31u + static_cast<uint32_t>(z));
    }
    std::string ToString() const;

    auto operator<=>(const Vector3i&) const = default;

    int x = 0;
    int y = 0;
    int z = 0;
};

// A hex address as stage files write it.
struct HexPos {
    int X = 0;
    int Y = 0;
};

template <>
struct std::hash<Vector2i> {
    size_t operator()(Vector2i value) const noexcept { return static_cast<uint32_t>(value.GetHashCode()); }
};

template <>
struct std::hash<Vector3i> {
    size_t operator()(Vector3i value) const noexcept { return static_cast<uint32_t>(value.GetHashCode()); }
};
