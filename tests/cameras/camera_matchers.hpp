#pragma once

#include <gmock/gmock.h>

#include "engine/base/math.hpp"

namespace Testing {

// A point within the tolerance of another, told with its coordinates when it is not.
MATCHER_P2(IsNear, point, tolerance, "") {
    *result_listener << "at " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, Engine::Vec3(point)) < tolerance;
}

}  // namespace Testing
