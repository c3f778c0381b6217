#include "engine/navigation/navigation_obstacle.hpp"

#include "engine/io/fields.hpp"
#include "engine/navigation/ground.hpp"

namespace Engine {

void NavigationObstacle::SetRadius(float radius) {
    radius_ = radius;
    Ground::Place(*this);
}

void NavigationObstacle::StopCarving() {
    Ground::Lift(*this);
}

void NavigationObstacle::Describe(Fields& fields) {
    fields.Add("radius", radius_);
}

void NavigationObstacle::OnCreate() {
    Ground::Place(*this);
}

}  // namespace Engine
