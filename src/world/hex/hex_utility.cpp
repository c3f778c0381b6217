/*
 * Converts between hex addresses, cube coordinates and world positions, and lists the hexes around
 * a centre. Distances, ranges and rings are worked out on cubes, whose three coordinates sum to 0,
 * and lists of addresses are turned back by TransHexAddress. World positions pass through the same
 * cubes. A camera's ray is first brought to the plane y = 0 and then looked up like any other
 * position.
 */
#include "world/hex/hex_utility.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scene_object.hpp"

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr int kLeftDirection = 4;

// Far beyond any map, and small enough for sums of coordinates not to overflow.
constexpr int kFarthestCube = 1 << 28;

Vector3i Step(Vector3i cube, Vector3i direction, int count = 1) {
    return {cube.x + direction.x * count, cube.y + direction.y * count, cube.z + direction.z * count};
}

int NearestCoordinate(float value) {
    return Engine::Clamp(Engine::RoundToInt(value), -kFarthestCube, kFarthestCube);
}

}  // namespace

// The shift rounds down for negative sums too, which sends an odd sum to the hex on its left:
// (3,0) gives the cube (1,0,-1), which turns back into (2,0).
Vector3i HexUtility::InvTransHexAddress(int x, int y) {
    // Addresses come from files too, so the sums are wide.
    const int64_t q = (int64_t{x} + y) >> 1;
    return {static_cast<int>(q), static_cast<int>(-int64_t{y}), static_cast<int>(y - q)};
}

Vector2i HexUtility::TransHexAddress(Vector3i cube) {
    return {cube.x - cube.z, -cube.y};
}

Vec3 HexUtility::Hex2Position(int x, int y, float hexSize) {
    const Vector3i cube = InvTransHexAddress(x, y);
    return CalcVerticePos(Vec3(cube.x, cube.y, cube.z), hexSize) + HEX_DIR_3D * hexSize;
}

Vector2i HexUtility::Position2Hex(Vec3 position, float hexSize) {
    const Vec3 offset = position - HEX_DIR_3D * hexSize;
    const float q = (offset.x * COMPONENT - offset.z * ONE_THIRD) / hexSize;
    const float r = offset.z * TWO_THIRD / hexSize;
    const float s = -q - r;

    // Rounding the three separately can break the zero sum, so the coordinate with the largest
    // error is rebuilt from the other two. (0.45, 0.35, -0.8) rounds to (0, 0, -1), and q then
    // becomes 1.
    Vector3i cube{NearestCoordinate(q), NearestCoordinate(r), NearestCoordinate(s)};
    const Vec3 error = glm::abs(Vec3(cube.x, cube.y, cube.z) - Vec3(q, r, s));
    if (error.z > error.y && error.z > error.x) {
        cube.z = -cube.x - cube.y;
    } else if (error.y > error.x) {
        cube.y = -cube.x - cube.z;
    } else {
        cube.x = -cube.y - cube.z;
    }
    return TransHexAddress(cube);
}

// The line runs both ways, so a ray that points away from the ground gives a point behind its
// origin. From height 10 with a direction y of -2, the point lies 5 times the direction ahead.
Vec3 HexUtility::GroundPoint(const Engine::Ray& ray) {
    return ray.direction.y == 0 ? ray.origin : ray.origin - ray.direction * (ray.origin.y / ray.direction.y);
}

Vec3 HexUtility::LookAtPlane(const Engine::Camera& camera) {
    return GroundPoint({camera.Object().Position(), camera.Object().Forward()});
}

Vector2i HexUtility::Mouse2Hex(const Engine::Camera& camera, float hexSize) {
    const Vec2 viewport = Engine::Input::PointerPosition() / Vec2(Engine::Screen::Size());
    return Position2Hex(GroundPoint(camera.ViewportRay(viewport)), hexSize);
}

Vec3 HexUtility::CalcVerticePos(Vec3 cube, float hexSize) {
    const Vec2 ground = (HEX_DIR_X * cube.x + HEX_DIR_Y * cube.y + HEX_DIR_Z * cube.z) * hexSize;
    return {ground.x, 0, ground.y};
}

int HexUtility::HexDistance(Vector3i a, Vector3i b) {
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

std::vector<Vector3i> HexUtility::GetRange(Vector3i start, int maxDistance, int minDistance) {
    std::vector<Vector3i> cubes;
    for (int q = -maxDistance; q <= maxDistance; ++q) {
        // These bounds keep s within maxDistance as well. For a distance of 1, q = -1 allows r
        // from 0 to 1, q = 0 from -1 to 1, and q = 1 from -1 to 0, which makes 7 cubes.
        for (int r = std::max(-maxDistance, -q - maxDistance); r <= std::min(maxDistance, maxDistance - q); ++r) {
            const Vector3i offset{q, r, -q - r};
            if (HexDistance(offset, {}) >= minDistance) cubes.push_back(Step(start, offset));
        }
    }
    return cubes;
}

std::vector<Vector2i> HexUtility::GetHexesInRange(Vector2i center, int range) {
    std::vector<Vector2i> hexes;
    for (const Vector3i cube : GetRange(InvTransHexAddress(center), range)) hexes.push_back(TransHexAddress(cube));
    return hexes;
}

void HexUtility::GetHexesInRange(Vector2i center, int range, std::vector<Engine::Mat4>& matrices) {
    matrices.clear();
    for (const Vector2i hex : GetHexesInRange(center, range)) {
        matrices.push_back(Engine::Trs(Hex2Position(hex, 1), {}, Vec3(1)));
    }
}

std::vector<Vector2i> HexUtility::GetHexesInRing(Vector2i center, int range) {
    if (range <= 0) return {center};
    std::vector<Vector2i> hexes;
    // The start and the order of dirs belong together: from the left end, `range` steps along each
    // direction stay at that distance and close the ring after 6 * range hexes. Another start
    // would leave the ring.
    Vector3i cube = Step(InvTransHexAddress(center), dirs[kLeftDirection], range);
    for (const Vector3i direction : dirs) {
        for (int step = 0; step < range; ++step, cube = Step(cube, direction)) hexes.push_back(TransHexAddress(cube));
    }
    return hexes;
}

std::vector<Vector2i> HexUtility::GetHexesInSpiral(Vector2i center, int range) {
    std::vector<Vector2i> hexes{center};
    for (int radius = 1; radius <= range; ++radius) {
        const std::vector<Vector2i> ring = GetHexesInRing(center, radius);
        hexes.insert(hexes.end(), ring.begin(), ring.end());
    }
    return hexes;
}
