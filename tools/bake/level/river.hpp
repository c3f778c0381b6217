#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "world/hex/hex_types.hpp"

namespace Bake::Level {

// A river keeps to the sides of hexes, so that every hex stays dry in the middle and can be built on.
class River {
public:
    // Of the water, in world units.
    static constexpr float kWidth = 2.6f;

    // It flows through the southern corner of each hex of `course`.
    explicit River(const std::vector<Vector2i>& course);

    // Its smooth middle line, from the source.
    const std::vector<Engine::Vec3>& Line() const { return line_; }

    Engine::Vec3 NearestPoint(Engine::Vec3 point) const;
    float DistanceTo(Engine::Vec3 point) const { return glm::distance(point, NearestPoint(point)); }

private:
    std::vector<Engine::Vec3> line_;
};

}  // namespace Bake::Level
