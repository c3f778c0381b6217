#pragma once

#include <vector>

#include "bake/model/raster.hpp"

namespace Bake::Model {

// Towards the sun, which stands high to the left and a little behind the camera.
constexpr Vec3 kToSun(-0.5495f, 0.7493f, -0.3696f);

// What a model hides from one direction.
class ShadowMap {
public:
    ShadowMap(const Geometry& geometry, Vec3 toLight, int size);

    Vec3 ToLight() const { return toLight_; }

    // `offset` moves the look-up sideways, in cells of the map.
    bool IsLit(Vec3 point, Vec3 normal, Vec2 offset) const;

private:
    Vec3 ToMap(Vec3 point) const { return axes_ * point - origin_; }

    Vec3 toLight_;
    glm::mat3 axes_;
    Vec3 origin_;
    float cellSize_;
    Grid<float> depths_;
};

// How much of the sky reaches each point of a model. It holds however the model is turned about y.
class Sky {
public:
    Sky(const Geometry& geometry, int directions, int mapSize);

    // From 0 to 1; `jitter` is a direction that differs from pixel to pixel, to blur the steps.
    float Openness(Vec3 point, Vec3 normal, Vec2 jitter = {}) const;

private:
    std::vector<ShadowMap> maps_;
};

// The light that falls on one point.
struct Light {
    Vec3 normal;
    Vec3 toEye;
    Vec3 toSun = kToSun;
    // The shares of the sun and of the sky that are not hidden.
    float sun = 1, sky = 1;
    // A cool edge light from behind, for close-ups.
    Vec3 toRim;
};

// The game's look: one warm sun and a cool sky. Colours are in display space.
Vec3 Shade(const Surface& surface, const Light& light);

}  // namespace Bake::Model
