#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/navigation/navigation.hpp"

namespace Testing {

// Navigation data that covers these rectangles, whose y is the world's z.
std::shared_ptr<Engine::NavigationData> BuildFlatGround(const std::vector<Engine::Rect>& areas);

// The same, added to the navigation service.
Engine::NavigationHandle AddFlatGround(const std::vector<Engine::Rect>& areas = {{-100, -100, 200, 200}});

}  // namespace Testing
