#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.hpp"

namespace Engine {
class Mesh;
}

// Turns an open line of (world x, world z) into a strip of quads on the ground. Its texture coordinates are u across,
// v along, and an opacity that fades both ends.
class MeshUtility {
public:
    // False, with no mesh, for fewer than two points.
    static bool GenerateLine(const std::vector<Engine::Vec2>& points, float width, bool smooth,
                             std::shared_ptr<Engine::Mesh>& mesh);

    // Cuts the corners; empty for fewer than two points.
    static std::vector<Engine::Vec2> Smooth(const std::vector<Engine::Vec2>& points);

    // Appends the quad of one segment.
    static void AddRowOfSprites(std::vector<Engine::Vec3>& vertices, std::vector<Engine::Vec3>& uvs, float width,
                                float startV, Engine::Vec3 startPos, Engine::Vec3 startDir, float startAlpha,
                                float endV, Engine::Vec3 endPos, Engine::Vec3 endDir, float endAlpha);
};
