#pragma once

#include <memory>

#include "terrain/borders/frontier_maker.hpp"

namespace Engine {
class Mesh;
}

// Turns a closed outline into a flat ribbon one unit wide, with arcs where it passes from hex to hex. Along it u counts
// the points of its middle line; v is 0 on its right, inside the region, and 1 on its left.
class LineMaker {
public:
    // False, with no mesh, for fewer than two points.
    static bool Generate(const FrontierMaker::Outline& points, std::shared_ptr<Engine::Mesh>& mesh);

    static Engine::Vec3 CalcBezier(float t, Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2);
    static Engine::Vec3 CalcBezier(float t, Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3);
    // From 0 to length - 1, also for a negative i.
    static int IntLoop(int i, int length) { return (i % length + length) % length; }
};
