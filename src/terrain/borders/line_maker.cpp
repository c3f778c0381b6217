/*
 * Builds the ribbon mesh of a border in two passes. MiddleLineOf closes the outline and replaces
 * each passage between hexes with a curve; Generate then sets a pair of vertices across every
 * point of that line and joins neighbouring pairs with triangles.
 */
#include "terrain/borders/line_maker.hpp"

#include "engine/render/mesh.hpp"

using Engine::Normalized;
using Engine::Vec3;

namespace {

// The arc loop uses t from 0.1 to 0.9, as the two ends are outline points already.
constexpr int kArcPoints = 10;
constexpr float kArcStep = 0.1f;

Vec3 RightOf(Vec3 direction) {
    return glm::cross(Engine::kUp, direction);
}

std::vector<Vec3> MiddleLineOf(const FrontierMaker::Outline& points) {
    std::vector<Vec3> line;
    // The last round wraps to the first point and so closes the loop. The line thus begins after
    // the first point and ends on it.
    for (size_t k = 1; k <= points.size(); ++k) {
        const FrontierMaker::FrontierPoint& next = points[k % points.size()];
        const Vec3 from = points[k - 1].Position, to = next.Position;
        if (next.Type == FrontierMaker::FrontierPoint::LineType::Curve) {
            // The control point lies half a unit to the right of the middle of the chord, which
            // bends the curve a quarter of a unit at t = 0.5.
            const Vec3 control = (from + to + RightOf(Normalized(to - from))) * 0.5f;
            for (int j = 1; j < kArcPoints; ++j) {
                line.push_back(LineMaker::CalcBezier(kArcStep * static_cast<float>(j), from, control, to));
            }
        }
        line.push_back(to);
    }
    return line;
}

}  // namespace

bool LineMaker::Generate(const FrontierMaker::Outline& points, std::shared_ptr<Engine::Mesh>& mesh) {
    mesh = nullptr;
    if (points.size() < 2) return false;
    const std::vector<Vec3> line = MiddleLineOf(points);
    const int count = static_cast<int>(line.size());
    const auto at = [&](int i) { return line[IntLoop(i, count)]; };

    Engine::MeshData ribbon;
    // One pair more than there are points: the first is repeated at the end so that u can run on
    // to count instead of falling back to 0 in the last segment.
    ribbon.positions.reserve(2 * count + 2);
    ribbon.uvs.reserve(2 * count + 2);
    for (int i = 0; i <= count; ++i) {
        // Averages the directions into and out of the point, so that the two segments meeting
        // there share one cut. At i = 0 the index -1 wraps to the last point.
        const Vec3 heading = (Normalized(at(i + 1) - at(i)) + Normalized(at(i) - at(i - 1))) * 0.5f;
        const Vec3 offset = RightOf(heading) * 0.5f;
        ribbon.positions.insert(ribbon.positions.end(), {at(i) + offset, at(i) - offset});
        ribbon.uvs.insert(ribbon.uvs.end(), {Vec3(i, 0, 0), Vec3(i, 1, 0)});
    }
    std::vector<uint32_t>& triangles = ribbon.Triangles();
    // Each segment uses its own pair and the next. With 4 points the last first is 6 and the
    // highest index 9, the last of the 10 vertices.
    for (uint32_t first = 0; first < 2 * line.size(); first += 2) {
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 3, first + 2, first + 1});
    }
    mesh = std::make_shared<Engine::Mesh>(std::move(ribbon));
    return true;
}

// The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
Vec3 LineMaker::CalcBezier(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float s = 1 - t;
    return s * s * p0 + 2 * t * s * p1 + t * t * p2;
}

Vec3 LineMaker::CalcBezier(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float s = 1 - t;
    return s * s * s * p0 + 3 * t * s * s * p1 + 3 * t * t * s * p2 + t * t * t * p3;
}
