/*
 * Builds a flat mesh on the ground along a line of points. GenerateLine optionally smooths the
 * line first, then walks its segments and has AddRowOfSprites append four vertices for each, while
 * it adds the two triangles that join them. Nothing is kept between calls.
 */
#include "terrain/borders/mesh_utility.hpp"

#include "engine/render/mesh.hpp"

using Engine::Vec2;
using Engine::Vec3;

bool MeshUtility::GenerateLine(const std::vector<Vec2>& points, float width, bool smooth,
                               std::shared_ptr<Engine::Mesh>& mesh) {
    // Cleared before the check, so a caller's old mesh is let go even when the line is too short.
    mesh = nullptr;
    if (points.size() < 2) return false;
    const std::vector<Vec2> line = smooth ? Smooth(points) : points;
    const int last = static_cast<int>(line.size()) - 1;
    const float step = 1.0f / static_cast<float>(line.size());
    const auto at = [&](int i) {
        const Vec2 point = line[std::clamp(i, 0, last)];
        return Vec3(point.x, 0, point.y);
    };
    // Uses the points on both sides, clamped at the ends. The two quads that meet at a point share
    // this heading, so their edges coincide without a gap.
    const auto headingAt = [&](int i) { return Engine::Normalized(at(i + 1) - at(i - 1)); };

    Engine::MeshData strip;
    std::vector<uint32_t>& triangles = strip.Triangles();
    for (int i = 0; i < last; ++i) {
        const auto first = static_cast<uint32_t>(strip.positions.size());
        // With 4 points the step is 0.25, so the three segments start at v 0, 0.25 and 0.5.
        const float startV = static_cast<float>(i) * step;
        AddRowOfSprites(strip.positions, strip.uvs, width, startV, at(i), headingAt(i), i == 0 ? 0 : 1, startV + step,
                        at(i + 1), headingAt(i + 1), i + 1 == last ? 0 : 1);
        triangles.insert(triangles.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    mesh = std::make_shared<Engine::Mesh>(std::move(strip));
    return true;
}

std::vector<Vec2> MeshUtility::Smooth(const std::vector<Vec2>& points) {
    if (points.size() < 2) return {};
    std::vector<Vec2> result{points.front()};
    for (size_t i = 0; i + 2 < points.size(); ++i) {
        // For (0,0), (4,0), (4,4) the cut is (3,1) and the extra point before it (1.75,0.25). The
        // corner itself is dropped, and n points become 2n - 2.
        const Vec2 cut = ((points[i] + points[i + 2]) * 0.5f + points[i + 1]) * 0.5f;
        result.insert(result.end(), {(result.back() + cut + points[i] + points[i + 1]) * 0.25f, cut});
    }
    result.push_back(points.back());
    return result;
}

void MeshUtility::AddRowOfSprites(std::vector<Vec3>& vertices, std::vector<Vec3>& uvs, float width, float startV,
                                  Vec3 startPos, Vec3 startDir, float startAlpha, float endV, Vec3 endPos, Vec3 endDir,
                                  float endAlpha) {
    // Turns the heading a quarter to the side. Heading (0,0,1) with width 2 gives (2,0,0), so a
    // point at x 5 gets edges at x 4 and 6.
    const auto across = [width](Vec3 direction) { return Vec3(direction.z, direction.y, -direction.x) * width; };
    const Vec3 start = startPos - across(startDir) * 0.5f, end = endPos - across(endDir) * 0.5f;
    vertices.insert(vertices.end(), {start, start + across(startDir), end + across(endDir), end});
    uvs.insert(uvs.end(), {{0, startV, startAlpha}, {1, startV, startAlpha}, {1, endV, endAlpha}, {0, endV, endAlpha}});
}
