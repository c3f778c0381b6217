#pragma once

#include <array>
#include <memory>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

class Material;

// A directional light that shines along its object's forward axis. Fields: color, intensity.
class Light final : public Component {
public:
    // The active light that was activated first, or none.
    static Light* First();

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Color color_{1, 0.9f, 0.7f};
    float intensity_ = 0.52f;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

constexpr auto EnumNames(FogMode) {
    return std::array{"linear", "exponential", "exponentialSquared"};
}

// The sky, light and fog of the scene.
struct Environment {
    // A single-mode scene load resets it to the new scene's SceneEnvironment, or to the defaults.
    static Environment& Current();

    std::shared_ptr<Material> skybox;
    // Light::First() when none.
    Ref<Light> sun;

    // The light on faces that look up, and down. With the default sun, meshes match the baked sprites.
    Color ambientSky{0.70f, 0.73f, 0.82f};
    Color ambientGround{0.68f, 0.64f, 0.62f};
    float ambientIntensity = 1;
    // How strongly glossy surfaces mirror the sky: the alpha of uAmbientSky, which is 0 without a bounce.
    float reflectionIntensity = 1;
    int reflectionBounces = 1;

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.78f, 0.85f, 0.92f};
    float fogStart = 0;
    float fogEnd = 300;
    float fogDensity = 0.01f;
};

// Gives a scene its environment. Its fields are those of Environment.
class SceneEnvironment final : public Component {
public:
    void Apply() const { Environment::Current() = environment_; }

    void Describe(Fields& fields) override;
    void OnActivate() override { Apply(); }

private:
    Environment environment_;
};

}  // namespace Engine
