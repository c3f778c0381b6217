/*
 * Converts between pixels of the whole screen and a camera's world by way of the viewport.
 */
#include "interaction/cameras/camera_utility.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"

using Engine::Vec3;

namespace {

Vec3 Stretch() {
    // The 1 as third component leaves depth untouched when a point is divided or multiplied by
    // this vector.
    return Vec3(Engine::Screen::Size(), 1);
}

}  // namespace

Vec3 CameraUtility::StretchScreenToWorldPoint(const Engine::Camera& camera, Vec3 screenPoint) {
    return camera.ViewportToWorld(screenPoint / Stretch());
}

Engine::Ray CameraUtility::StretchScreenPointToRay(const Engine::Camera& camera, Vec3 screenPoint) {
    return camera.ViewportRay(Engine::Vec2(screenPoint / Stretch()));
}

Vec3 CameraUtility::WorldToStretchScreenPoint(const Engine::Camera* camera, Vec3 worldPoint) {
    return camera ? camera->WorldToViewport(worldPoint) * Stretch() : Vec3(0);
}
