/*
 * Moves, shades, joins and projects lists of triangles. Corners that nearly coincide count as one
 * by rounding them to a common key, on which both smooth shading and roughening rely. Paint is cut
 * to each face in x and y alone and then given the face's own height in z. Both kinds of shading
 * may drop triangles, so indices into a geometry do not outlast them.
 */
#include "bake/model/geometry.hpp"

#include <map>

namespace Bake::Model {
namespace {

using Corner = std::array<int, 3>;

// Rounds to steps of 1/997 unit: 1.0 becomes 997, and 0.0004 becomes 0. Two points on either side
// of a rounding border get different keys, however close they are.
Corner CornerAt(Vec3 point) {
    constexpr float kStepsPerUnit = 997;
    const Vec3 steps = point * kStepsPerUnit;
    return {Engine::RoundToInt(steps.x), Engine::RoundToInt(steps.y), Engine::RoundToInt(steps.z)};
}

// The part of a convex polygon that lies within an anticlockwise triangle, seen along z.
std::vector<Vec2> Clip(std::vector<Vec2> polygon, const std::array<Vec3, 3>& window) {
    // Each edge cuts what the edges before it have left. Once nothing is left the inner loop does
    // not run, so the remainder by the polygon's size never divides by zero.
    for (int edge = 0; edge < 3; ++edge) {
        const Vec2 start(window[edge]), along = Vec2(window[(edge + 1) % 3]) - start;
        std::vector<Vec2> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
            const float fromSide = Cross(along, from - start), toSide = Cross(along, to - start);
            if (fromSide >= 0) kept.push_back(from);
            // The sides differ in sign, so the divisor is not zero. Sides of 3 and -1 put the new
            // corner 3/4 of the way along.
            if ((fromSide >= 0) != (toSide >= 0)) kept.push_back(glm::mix(from, to, fromSide / (fromSide - toSide)));
        }
        polygon = std::move(kept);
    }
    return polygon;
}

Engine::Bounds FlatBounds(const Triangle& triangle) {
    const auto& [a, b, c] = triangle.points;
    // The z range is the same for every triangle, so two of these boxes meet or miss by x and y
    // alone.
    return {Vec3(Vec2(glm::min(a, glm::min(b, c))), -1), Vec3(Vec2(glm::max(a, glm::max(b, c))), 1)};
}

// The triangle on `face` that is seen at `corners` along z.
Triangle Drape(const Triangle& face, const std::array<Vec2, 3>& corners, float lift) {
    Triangle draped = face;
    const Vec2 a(face.points[0]), b(face.points[1]), c(face.points[2]);
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = corners[i];
        // The share of each corner of the face at p: the shares add up to 1, and at corner a they
        // are 1, 0, 0. The divisor is twice the face's area along z, which Project keeps away from
        // zero.
        const Vec3 weights = Vec3(Cross(b - p, c - p), Cross(c - p, a - p), Cross(a - p, b - p)) / Cross(b - a, c - a);
        draped.points[i] = glm::mat3(face.points[0], face.points[1], face.points[2]) * weights + Vec3(0, 0, lift);
        draped.normals[i] = Engine::Normalized(glm::mat3(face.normals[0], face.normals[1], face.normals[2]) * weights);
    }
    return draped;
}

}  // namespace

void Transform(Geometry& geometry, const Mat4& matrix) {
    if (matrix == Mat4(1)) return;
    const glm::mat3 linear(matrix);
    const float volume = glm::determinant(linear);
    // A scale of 0 on one axis flattens everything, and the normals would need an inverse that
    // does not exist.
    if (volume == 0) return geometry.clear();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (Triangle& triangle : geometry) {
        for (Vec3& point : triangle.points) point = linear * point + Vec3(matrix[3]);
        for (Vec3& normal : triangle.normals) normal = Engine::Normalized(normalMatrix * normal);
        // A mirror reverses the winding; swapping two corners along with their normals makes
        // Cross() point outwards again.
        if (volume < 0) {
            std::swap(triangle.points[1], triangle.points[2]);
            std::swap(triangle.normals[1], triangle.normals[2]);
        }
    }
}

Geometry Turned(Geometry geometry, float yaw) {
    Transform(geometry, glm::mat4_cast(Engine::FromEuler(0, yaw, 0)));
    return geometry;
}

void Append(Geometry& geometry, const Geometry& more) {
    geometry.insert(geometry.end(), more.begin(), more.end());
}

Engine::Bounds BoundsOf(const Geometry& geometry, const Mat4& space) {
    if (geometry.empty()) return {};
    const Vec3 first(space * Vec4(geometry[0].points[0], 1));
    Engine::Bounds bounds{first, first};
    for (const Triangle& triangle : geometry) {
        for (const Vec3& point : triangle.points) bounds.Encapsulate(Vec3(space * Vec4(point, 1)));
    }
    return bounds;
}

void ShadeFlat(Geometry& geometry) {
    constexpr float kSliver = 1e-14f;
    // Normalizing needs a length. Right-angled legs of 0.0001 give 1e-16 and are dropped; legs of
    // 0.001 give 1e-12 and stay.
    std::erase_if(geometry, [](const Triangle& triangle) { return Engine::SqrLength(triangle.Cross()) < kSliver; });
    for (Triangle& triangle : geometry) triangle.normals.fill(glm::normalize(triangle.Cross()));
}

void ShadeSmooth(Geometry& geometry) {
    ShadeFlat(geometry);
    std::map<Corner, Vec3> sums;
    for (const Triangle& triangle : geometry) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 point = triangle.points[i];
            // Weighing by angle makes the result independent of how a face is cut: a square corner
            // counts 90 degrees in one triangle, or 45 twice in two.
            const float angle =
                Engine::Angle(triangle.points[(i + 1) % 3] - point, triangle.points[(i + 2) % 3] - point);
            sums[CornerAt(point)] += triangle.normals[i] * angle;
        }
    }
    for (Triangle& triangle : geometry) {
        for (int i = 0; i < 3; ++i) triangle.normals[i] = Engine::Normalized(sums[CornerAt(triangle.points[i])]);
    }
}

Geometry Project(const Geometry& flat, const Geometry& target, float lift) {
    Geometry projected;
    const Engine::Bounds reach = BoundsOf(flat);
    for (const Triangle& face : target) {
        const Engine::Bounds faceBounds = FlatBounds(face);
        if (face.Cross().z < 1e-7f || !faceBounds.Intersects(reach)) continue;
        for (const Triangle& piece : flat) {
            if (!faceBounds.Intersects(FlatBounds(piece))) continue;
            const auto polygon = Clip({piece.points[0], piece.points[1], piece.points[2]}, face.points);
            for (size_t i = 2; i < polygon.size(); ++i) {
                projected.push_back(Drape(face, {polygon[0], polygon[i - 1], polygon[i]}, lift));
                // The look comes from the paint, but `shape` stays that of the face, so that no
                // contour is drawn between the two.
                projected.back().surface = piece.surface;
            }
        }
    }
    return projected;
}

void Roughen(Geometry& geometry, float amount, int seed) {
    for (Triangle& triangle : geometry) {
        for (Vec3& point : triangle.points) {
            // The noise depends on the place and not on the triangle, so neighbours move a common
            // corner alike and no gap opens. A noise of 0.75 moves it by half of `amount`. Normals
            // stay as they were.
            const auto [x, y, z] = CornerAt(point);
            const Vec3 noise(Noise(x + seed, y, z), Noise(y, z + seed, x), Noise(z, x, y + seed));
            point += (noise * 2.0f - 1.0f) * amount;
        }
    }
}

}  // namespace Bake::Model
