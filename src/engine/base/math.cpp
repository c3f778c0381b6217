/*
 * Supplies the scalar, vector, rotation, box and plane helpers of the engine. Degenerate input
 * such as a zero-length vector gets a fixed result instead of a division by zero, and most of the
 * rotation code relies on Normalized for that. Angles go in and out in degrees.
 */
#include "engine/base/math.hpp"

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

constexpr float kTinyLength = 1e-5f;

template <class Vector>
Vector UnitOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > kTinyLength ? vector / length : Vector(0);
}

}  // namespace

// Casting a double outside the range of int is undefined, hence the clamp; NaN would pass through
// it and is caught first.
int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(Clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RoundToInt(double value) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return TruncateToInt(std::nearbyint(value));
}

int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

// Wraps into 0 up to but not including `length`; -30 with 360 gives -30 + 360 = 330.
float Repeat(float value, float length) {
    if (length <= 0) return 0;
    const float wrapped = value - std::floor(value / length) * length;
    // A tiny negative value can round up to `length` itself, which has to wrap to 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0.0f;
}

// The shortest turn, above -180 and up to 180: from 10 to 350 is 340, which becomes -20.
float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

// The tolerance scales with the larger value, so nothing but 0 itself is approximately 0.
bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

bool Approximately(Vec3 a, Vec3 b) {
    return SqrLength(a - b) < kTinyLength * kTinyLength;
}

Vec2 Normalized(Vec2 vector) {
    return UnitOrZero(vector);
}

Vec3 Normalized(Vec3 vector) {
    return UnitOrZero(vector);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const float distance = glm::distance(from, to);
    return distance <= maxDistance || distance == 0 ? to : from + (to - from) / distance * maxDistance;
}

float Angle(Vec3 from, Vec3 to) {
    const float lengths = std::sqrt(SqrLength(from) * SqrLength(to));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    return std::acos(Clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Quat Normalized(Quat rotation) {
    const float length = glm::length(rotation);
    return length > kTinyLength ? rotation / length : Quat();
}

// The rightmost factor acts first: roll about forward, then pitch about right, then yaw about up.
Quat FromEuler(Vec3 degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
    // The length of the turned forward axis on the ground plane, which is the cosine of the pitch.
    // Near 0 the usual yaw and roll formulas lose their arguments.
    const float level = std::hypot(axes[2].x, axes[2].z);
    Vec3 radians(std::atan2(-axes[2].y, level), 0, 0);
    if (level > 1e-4f) {
        radians.y = std::atan2(axes[2].x, axes[2].z);
        radians.z = std::atan2(axes[0].y, axes[1].y);
    } else {
        // Looking straight up or down, yaw and roll are the same turn.
        radians.y = std::atan2(-axes[0].z, axes[0].x);
    }
    Vec3 degrees = radians * kRadToDeg;
    // Small noise is flattened before wrapping, or -0.00001 would come out as nearly 360.
    for (int i = 0; i < 3; ++i) degrees[i] = std::abs(degrees[i]) < 1e-4f ? 0.0f : Repeat(degrees[i], 360);
    return degrees;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? Quat() : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return {};
    Vec3 x = Normalized(glm::cross(up, z));
    // With `up` zero or parallel to the view there is no sideways axis yet. Multiplying by z.y
    // cancels the sign, so looking straight up and straight down give the same x axis.
    if (x == Vec3(0)) x = std::abs(z.y) > 0.5f ? Normalized(glm::cross(z * z.y, kForward)) : glm::cross(kUp, z);
    x = Normalized(x);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat Slerp(Quat from, Quat to, float t) {
    return Normalized(glm::slerp(Normalized(from), Normalized(to), Clamp01(t)));
}

// Scales first, then rotates, then moves. The rotation must have unit length, or its matrix would
// distort the axes.
Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

void Bounds::Encapsulate(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

bool Bounds::Contains(Vec3 point) const {
    return Intersects({point, point});
}

// Boxes that merely touch count as intersecting, so Contains includes points on the border.
bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    const Vec3 size = Size();
    Vec3 extent;
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(matrix[axis])) * size[axis];
    return FromCenter(Vec3(matrix * Vec4(Center(), 1)), extent);
}

Plane Plane::Through(Vec3 point, Vec3 normal) {
    const Vec3 unit = Normalized(normal);
    return {unit, -glm::dot(unit, point)};
}

// The result is measured in lengths of ray.direction. Either side of the plane can be hit; a
// parallel ray or a plane behind the origin gives none.
std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = glm::dot(ray.direction, normal);
    if (std::abs(approach) < 1e-8f) return std::nullopt;
    const float along = -DistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace Engine
