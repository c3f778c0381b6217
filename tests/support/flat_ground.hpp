#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/navigation/navigation.hpp"

namespace Testing {

// Adds a navigation mesh that covers these rectangles, whose y is the world's z.
Engine::NavigationHandle AddFlatGround(const std::vector<Engine::Rect>& areas = {{-100, -100, 200, 200}});

}  // namespace Testing
