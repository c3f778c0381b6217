/*
 * Links a model's animation with the world around it: states go down to the animators beneath it,
 * and named animation events come back as projectiles, sounds, particles and camera shakes. A hit
 * position has to reach the event receivers before the event fires, since a projectile takes its
 * aim from there at launch. The handlers return false for an event name they do not know.
 * Character set-up registers the meshes as shadow casters.
 */
#include "army/formation/character_model.hpp"

#include "army/pooled_effects.hpp"
#include "core/util/transforms.hpp"
#include "data/data_system.hpp"
#include "engine/animation/animation_controller.hpp"
#include "engine/base/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/time/tween.hpp"
#include "interaction/cameras/camera_shake.hpp"
#include "resources/audio/audio_system.hpp"
#include "world/map/world_manager.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr float kCrossFadeSeconds = 0.2f;
constexpr float kFlightSeconds = 0.3f;

// The number that an animation event carries; 0 without one.
int IdOf(const std::any& argument) {
    // The pointer form of any_cast gives null instead of throwing, so an argument of another type,
    // such as a float, also yields 0.
    const int* id = std::any_cast<int>(&argument);
    return id ? *id : 0;
}

}  // namespace

void AnimationEventReceiver::ParticleEvent(int particleID) {
    const SceneObject* muzzle = TransformExtensionMethods::FindDeepChild(Object(), "fx_fire");
    if (!muzzle) return Log::Warning("{} has no fx_fire to throw a projectile from", Object().Name());
    const SpawnSystem::Instance projectile = SpawnParticleAt(particleID, muzzle->Position());
    if (!projectile) return;
    projectile->LookAt(ParticleHitPosition);
    // The flight is tied to the projectile's lease, so one that is returned early is not dragged
    // along by the old tween when it is used again. On landing it goes back to the pool.
    Tweens::Position(*projectile, ParticleHitPosition, kFlightSeconds)
        .EndsWith(projectile.Lease())
        .OnComplete([landed = projectile]() mutable { ReturnParticle(landed); });
}

bool AnimationEventReceiver::OnNamedMessage(std::string_view name, const std::any& argument) {
    if (name != "ParticleEvent") return false;
    ParticleEvent(IdOf(argument));
    return true;
}

void LODAnimatorController::OnCreate() {
    // Gathered once, so parts added under the model later are not driven.
    for (auto* animator : Object().GetComponentsInChildren<AnimationController>()) animators.emplace_back(animator);
    for (auto* receiver : Object().GetComponentsInChildren<AnimationEventReceiver>()) {
        eventReceivers.emplace_back(receiver);
    }
}

void LODAnimatorController::SetAnimatorEventParticelTargetUID(Vec3 hitPosition) {
    for (AnimationEventReceiver* receiver : eventReceivers) {
        if (receiver) receiver->ParticleHitPosition = hitPosition;
    }
}

void LODAnimatorController::Play(std::string_view state) {
    // The same state goes to each animator with the same fade, which keeps them in step with one
    // another.
    for (AnimationController* animator : animators) {
        if (animator) animator->CrossFade(state, kCrossFadeSeconds);
    }
}

void AgentAnimationEvent::AudioEvent(int id) {
    AudioSystem::PlayAudio(id);
}

void AgentAnimationEvent::ParticleEvent(int id) {
    SpawnSystem::SpawnPoolParticle(id, &Object());
}

void AgentAnimationEvent::CameraShakeEventLevel1() {
    CameraShake::Instance().Level1();
}

void AgentAnimationEvent::CameraShakeEventLevel2() {
    CameraShake::Instance().Level2();
}

void AgentAnimationEvent::CameraShakeEventLevel3() {
    CameraShake::Instance().Level3();
}

bool AgentAnimationEvent::OnNamedMessage(std::string_view name, const std::any& argument) {
    using Self = AgentAnimationEvent;
    // Events without an argument; a new one needs a row here, spelled exactly as it is sent, or it
    // ends in false below.
    static constexpr std::pair<std::string_view, void (Self::*)()> kPlain[] = {
        {"AttackEvent", &Self::AttackEvent},
        {"SkillEvent", &Self::SkillEvent},
        {"DieEvent", &Self::DieEvent},
        {"CameraShakeEventLevel1", &Self::CameraShakeEventLevel1},
        {"CameraShakeEventLevel2", &Self::CameraShakeEventLevel2},
        {"CameraShakeEventLevel3", &Self::CameraShakeEventLevel3},
    };
    const auto plain = std::ranges::find_if(kPlain, [name](const auto& event) { return event.first == name; });
    if (plain != std::end(kPlain)) {
        (this->*plain->second)();
    } else if (name == "AudioEvent") {
        AudioEvent(IdOf(argument));
    } else if (name == "ParticleEvent") {
        ParticleEvent(IdOf(argument));
    } else {
        return false;
    }
    return true;
}

SceneObject* CharacterFactory::SetupCharacterBasicComponent(CharacterConfig::CharacterType, SceneObject* character) {
    if (!character) return nullptr;
    // Only the ground receives the sun's shadows, so there is nothing to switch off.
    for (const MeshRenderer* mesh : character->GetComponentsInChildren<MeshRenderer>()) {
        // The mesh's own object is registered, not the character, so a character without meshes
        // adds nothing.
        DataSystem::WorldManager().AddShadowcaster(&mesh->Object());
    }
    return character;
}
