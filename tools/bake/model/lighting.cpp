/*
 * Works out how much light reaches a point, and what colour it then has. A ShadowMap keeps the
 * depth nearest to the light in each cell, and Sky asks many such maps, spread over the upper half
 * of the sphere, for a weighted share. Shade traces nothing itself: the caller hands it the shares
 * of sun and sky in a Light.
 */
#include "bake/model/lighting.hpp"

namespace Bake::Model {
namespace {

// In linear light.
const Vec3 kSunColor(0.98f, 0.83f, 0.58f);
const Vec3 kSkyColor(0.47f, 0.55f, 0.72f);
const Vec3 kBounceColor(0.40f, 0.35f, 0.31f);
const Vec3 kRimColor(0.55f, 0.72f, 0.95f);
constexpr float kDarkestCorner = 0.32f;

}  // namespace

ShadowMap::ShadowMap(const Geometry& geometry, Vec3 toLight, int size)
    : toLight_(toLight), depths_(IVec2(size), kFarAway) {
    // Up and a nearly vertical light are almost parallel, and their cross product would vanish.
    const Vec3 across = glm::normalize(glm::cross(std::abs(toLight.y) < 0.99f ? Engine::kUp : Engine::kRight, toLight));
    // The third row points away from the light, so a smaller z is nearer to it.
    axes_ = glm::transpose(glm::mat3(across, glm::cross(toLight, across), -toLight));
    const Engine::Bounds bounds = BoundsOf(geometry, Mat4(axes_));
    // The bounds need the bare rotation, so the axes are divided by the cell size only afterwards.
    // The minimum of 0.01 keeps that division valid for an empty model.
    cellSize_ = std::max({bounds.Size().x, bounds.Size().y, 0.01f}) / float(size);
    axes_ /= cellSize_;
    origin_ = bounds.min / cellSize_;
    for (const Triangle& triangle : geometry) {
        // What glows casts no shadow, though it still counts for the bounds.
        if (triangle.surface.finish == Finish::Glow) continue;
        const auto& [a, b, c] = triangle.points;
        Rasterize(ToMap(a), ToMap(b), ToMap(c), depths_.size,
                  [this](int x, int y, float z) { depths_.At(x, y) = std::min(depths_.At(x, y), z); });
    }
}

bool ShadowMap::IsLit(Vec3 point, Vec3 normal, Vec2 offset) const {
    // Stepping off the surface by more than the look-up strays keeps a face from shadowing itself.
    const float clearance = 1 + std::abs(offset.x) + std::abs(offset.y);
    const Vec3 at = ToMap(point + normal * (cellSize_ * clearance)) + Vec3(offset, 0);
    // Nothing of the model lies outside the map, so nothing can be in the way there. The test also
    // has to come before the look-up.
    if (at.x < 0 || at.y < 0 || at.x >= float(depths_.size.x) || at.y >= float(depths_.size.y)) return true;
    return at.z - 0.5f <= depths_.At(int(at.x), int(at.y));
}

Sky::Sky(const Geometry& geometry, int directions, int mapSize) {
    constexpr float kGoldenAngle = 2.399963f;
    for (int i = 0; i < directions; ++i) {
        // Even steps in height cut a sphere into bands of equal area, so no part of the sky counts
        // double. With 48 directions the heights run from 0.5/48 to 47.5/48.
        const float height = (float(i) + 0.5f) / float(directions), reach = std::sqrt(1 - height * height);
        const float angle = kGoldenAngle * float(i);
        maps_.emplace_back(geometry, Vec3(reach * std::sin(angle), height, reach * std::cos(angle)), mapSize);
    }
}

float Sky::Openness(Vec3 point, Vec3 normal, Vec2 jitter) const {
    // A face that looks down sees no sky at all; this share stands for the light that the ground gives back.
    float open = 0.012f * float(maps_.size()), all = 2 * open;
    for (const ShadowMap& map : maps_) {
        const float weight = glm::dot(normal, map.ToLight());
        if (weight <= 0) continue;
        all += weight;
        if (map.IsLit(point, normal, jitter)) open += weight;
        // A quarter turn for each map that counts: over four of them the offsets cancel out, and
        // the blur does not lean to one side.
        jitter = {-jitter.y, jitter.x};
    }
    return open / all;
}

Vec3 Shade(const Surface& surface, const Light& light) {
    if (surface.finish == Finish::Glow) return surface.color * (0.9f + 0.12f * glm::dot(light.normal, light.toEye));

    const float facing = std::max(0.0f, glm::dot(light.normal, light.toSun)) * light.sun;
    const Vec3 ambient = glm::mix(kBounceColor, kSkyColor, 0.55f + 0.45f * light.normal.y);
    // Squaring roughly undoes the display curve, and the root at the end restores it: 0.5 is lit
    // as 0.25. A Glow colour has returned before this and is never converted.
    const Vec3 albedo = surface.color * surface.color;
    Vec3 color = albedo * (kSunColor * facing + ambient * glm::mix(kDarkestCorner, 1.0f, light.sky));
    // Light that bounces within a surface keeps its shaded side from turning grey.
    color += albedo * albedo * (0.2f * (1 - facing) * light.sky);

    if (surface.finish == Finish::Metal) {
        const float mirroredHeight = glm::reflect(-light.toEye, light.normal).y;
        const float glint = std::max(0.0f, glm::dot(light.normal, glm::normalize(light.toSun + light.toEye)));
        // Metal has no real reflection; it is brighter where the mirrored view goes up than where
        // it goes down, between 0.72 and 1.02.
        color *= 0.72f + 0.3f * glm::smoothstep(-0.5f, 0.5f, mirroredHeight);
        color += glm::mix(albedo, kSunColor, 0.4f) * (0.7f * std::pow(glint, 18.0f) * light.sun);
    }
    const float rim = glm::smoothstep(0.1f, 0.7f, glm::dot(light.normal, light.toRim)) * light.sky;
    color += kRimColor * glm::mix(albedo, Vec3(1), 0.25f) * rim;
    return glm::sqrt(glm::min(color, Vec3(1)));
}

}  // namespace Bake::Model
