/*
 * Projects the pointer's position on the screen onto the plane y = 0.
 */
#include "core/util/unknown_utility.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"

using namespace Engine;

Vec3 UnknownUtility::MouseCastPos(const Camera& camera, float) {
    const Ray ray = camera.ViewportRay(Input::PointerPosition() / Vec2(Screen::Size()));
    if (ray.direction.y == 0) return ray.origin;
    // From (0, 10, 0) along (1, -2, 0), ten times (-0.5, 1, 0) is subtracted, which gives (5, 0,
    // 0).
    return ray.origin - ray.direction / ray.direction.y * ray.origin.y;
}
