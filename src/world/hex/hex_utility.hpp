#pragma once

#include <array>
#include <vector>

#include "engine/base/math.hpp"
#include "world/hex/hex_types.hpp"

namespace Engine {
class Camera;
}

// The hex grid. x counts half hex widths along world +x and y counts rows along world -z; an address with an odd sum
// stands for the hex at (x - 1, y). Saved positions are matched exactly, so the float operations must keep their order.
class HexUtility {
public:
    static constexpr float ONE_THIRD = 0.33333334f;
    static constexpr float TWO_THIRD = 0.6666667f;
    static constexpr float SQRT_THREE = 1.732f;
    static constexpr float COMPONENT = SQRT_THREE * ONE_THIRD;

    // The cube axes on the ground, as (world x, world z), and the centre of hex (0, 0) at size 1.
    static inline const Engine::Vec2 HEX_DIR_X{0.8660254f, -0.5f};
    static inline const Engine::Vec2 HEX_DIR_Y{0, 1};
    static inline const Engine::Vec2 HEX_DIR_Z{-0.8660254f, -0.5f};
    static inline const Engine::Vec3 HEX_DIR_3D{SQRT_THREE * 0.5f, 0, -1};

    // The steps to the six neighbours, clockwise from up and right.
    static constexpr std::array<Vector3i, 6> dirs{
        {{0, 1, -1}, {1, 0, -1}, {1, -1, 0}, {0, -1, 1}, {-1, 0, 1}, {-1, 1, 0}}};

    // From address to cube coordinates, and back.
    static Vector3i InvTransHexAddress(int x, int y);
    static Vector3i InvTransHexAddress(Vector2i hex) { return InvTransHexAddress(hex.x, hex.y); }
    static Vector2i TransHexAddress(Vector3i cube);

    static Engine::Vec3 Hex2Position(int x, int y, float hexSize = kWorldHexSize);
    static Engine::Vec3 Hex2Position(Vector2i hex, float hexSize = kWorldHexSize) {
        return Hex2Position(hex.x, hex.y, hexSize);
    }
    static Vector2i Position2Hex(Engine::Vec3 position, float hexSize = kWorldHexSize);

    // Where the ray's line crosses the ground; its origin when it is level.
    static Engine::Vec3 GroundPoint(const Engine::Ray& ray);
    static Engine::Vec3 LookAtPlane(const Engine::Camera& camera);
    static Vector2i Mouse2Hex(const Engine::Camera& camera, float hexSize = kWorldHexSize);

    // The offset on the ground of a fractional cube vector.
    static Engine::Vec3 CalcVerticePos(Engine::Vec3 cube, float hexSize);

    static int HexDistance(Vector3i a, Vector3i b);

    // The cubes from `minDistance` to `maxDistance` steps away, by rising q and then r.
    static std::vector<Vector3i> GetRange(Vector3i start, int maxDistance, int minDistance = 0);

    static std::vector<Vector2i> GetHexesInRange(Vector2i center, int range);
    // The same hexes as translations at hex size 1.
    static void GetHexesInRange(Vector2i center, int range, std::vector<Engine::Mat4>& matrices);

    // Clockwise from the left end; only the centre for a range of 0 or less.
    static std::vector<Vector2i> GetHexesInRing(Vector2i center, int range);
    // The centre, then ring after ring.
    static std::vector<Vector2i> GetHexesInSpiral(Vector2i center, int range);
};
