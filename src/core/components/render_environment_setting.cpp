/*
 * Copies the scene's look from its fields into the current environment at start. Afterwards only
 * the fog switch is kept up to date, through a message listener that lives until the component is
 * disposed of. A follow effect, if one is set, is spawned asynchronously and hung on the main
 * camera when it arrives.
 */
#include "core/components/render_environment_setting.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/references.hpp"
#include "resources/performance_system.hpp"
#include "resources/spawn_system.hpp"

using namespace Engine;
using namespace Orv;

void RenderEnvironmentSetting::Describe(Fields& fields) {
    fields.Add("skyboxMaterial", skyboxMaterial);
    fields.Add("sun", sun);
    fields.Add("lightingIntensityMultiplier", lightingIntensityMultiplier);
    fields.Add("reflectionsIntensityMultiplier", reflectionsIntensityMultiplier);
    fields.Add("reflectionsBounces", reflectionsBounces);
    fields.Add("followParticleID", followParticleID);
    fields.Add("fogMode", fogMode);
    fields.Add("fogStart", fogStart);
    fields.Add("fogEnd", fogEnd);
}

// The fields are read once here, so changing them later has no effect on the environment.
void RenderEnvironmentSetting::OnStart() {
    Environment& environment = Environment::Current();
    environment.skybox = skyboxMaterial;
    environment.sun = sun;
    environment.ambientIntensity = lightingIntensityMultiplier;
    environment.reflectionIntensity = reflectionsIntensityMultiplier;
    environment.reflectionBounces = reflectionsBounces;
    environment.fog = PerformanceSystem::IsUseFog();
    environment.fogMode = fogMode;
    environment.fogStart = fogStart;
    environment.fogEnd = fogEnd;

    if (followParticleID != kNoEffect) {
        SpawnSystem::SpawnPoolParticleAsync(followParticleID, nullptr,
                                            {this, &RenderEnvironmentSetting::AttachToCamera});
    }
    MessageSystem::AddListener(MessagesConfig::PerformanceChanged,
                               {this, &RenderEnvironmentSetting::OnPerformanceChanged}, false);
}

void RenderEnvironmentSetting::OnDispose() {
    // These arguments must match those given to AddListener in OnStart, or the listener would
    // outlive the component.
    MessageSystem::RemoveListener(MessagesConfig::PerformanceChanged,
                                  {this, &RenderEnvironmentSetting::OnPerformanceChanged}, false);
}

void RenderEnvironmentSetting::AttachToCamera(Spawned<SceneObject> effect) {
    const Camera* camera = Camera::Main();
    // The camera is looked up when the effect arrives, not when it was asked for. With no camera
    // to carry it, the effect goes back to its pool.
    if (!effect || !camera) return SpawnSystem::DespawnPoolObject(effect, SpawnConfig::PoolType::Particle);
    effect->SetParent(&camera->Object());
    // Set after the parent, because the offset is relative to the camera.
    effect->SetLocalPosition(position);
}

// The message's content is ignored and the setting is asked for afresh, so it must already have
// changed when the message is sent.
void RenderEnvironmentSetting::OnPerformanceChanged(const IMessage&) {
    Environment::Current().fog = PerformanceSystem::IsUseFog();
}
