#pragma once

#include <memory>

#include "core/message.hpp"
#include "engine/render/environment.hpp"

// Gives the scene its sky, light and fog, with the fog switched by the quality setting.
class RenderEnvironmentSetting final : public Engine::Component {
public:
    // Of the follow effect, relative to the main camera.
    static inline const Engine::Vec3 position{0, 2.5f, 7};

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnDispose() override;

private:
    static constexpr int kNoEffect = -1;

    void AttachToCamera(Engine::Spawned<Engine::SceneObject> effect);
    void OnPerformanceChanged(const Orv::IMessage& message);

    std::shared_ptr<Engine::Material> skyboxMaterial;
    Engine::Ref<Engine::Light> sun;
    float lightingIntensityMultiplier = 1.2f;
    float reflectionsIntensityMultiplier = 0.8f;
    int reflectionsBounces = 1;
    // A row of the particle table, for weather that travels with the camera.
    int followParticleID = kNoEffect;
    Engine::FogMode fogMode = Engine::FogMode::Linear;
    float fogStart = 140;
    float fogEnd = 346;
};
