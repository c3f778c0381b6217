#pragma once

#include "engine/base/math.hpp"

namespace Engine {
class Camera;
}

// Conversions that lay the whole screen over a camera's viewport, whatever that camera's own size in pixels.
class CameraUtility {
public:
    static Engine::Vec3 StretchScreenToWorldPoint(const Engine::Camera& camera, Engine::Vec3 screenPoint);
    static Engine::Ray StretchScreenPointToRay(const Engine::Camera& camera, Engine::Vec3 screenPoint);
    // Zero without a camera.
    static Engine::Vec3 WorldToStretchScreenPoint(const Engine::Camera* camera, Engine::Vec3 worldPoint);
};
