/*
 * Turns rectangles into a plain list of triangle corners at height 0 and builds navigation data
 * from it.
 */
#include "support/flat_ground.hpp"

#include "engine/navigation/navigation_data.hpp"

namespace Testing {

std::shared_ptr<Engine::NavigationData> BuildFlatGround(const std::vector<Engine::Rect>& areas) {
    std::vector<Engine::Vec3> corners;
    for (const Engine::Rect& area : areas) {
        const Engine::Vec3 near(area.x, 0, area.y), right(area.width, 0, 0), ahead(0, 0, area.height);
        // Each three corners are one triangle. The two halves share the diagonal from near + right
        // to near + ahead and wind the same way.
        corners.insert(corners.end(), {near, near + ahead, near + right});
        corners.insert(corners.end(), {near + right, near + ahead, near + right + ahead});
    }
    return Engine::NavigationData::Build(corners);
}

Engine::NavigationHandle AddFlatGround(const std::vector<Engine::Rect>& areas) {
    return Engine::Navigation::Add(BuildFlatGround(areas));
}

}  // namespace Testing
