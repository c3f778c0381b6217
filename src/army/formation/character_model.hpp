#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace Engine {
class AnimationController;
}

// The parts of a figure that is a 3D model and not a sprite.

// Throws a projectile from the node "fx_fire" when the animation event "ParticleEvent" names one.
class AnimationEventReceiver final : public Engine::Component {
public:
    void ParticleEvent(int particleID);
    bool OnNamedMessage(std::string_view name, const std::any& argument) override;

    Engine::Vec3 ParticleHitPosition;
};

// Plays a state on every level of detail of a model.
class LODAnimatorController final : public Engine::Component {
public:
    void SetAnimatorEventParticelTargetUID(Engine::Vec3 hitPosition);
    void Play(std::string_view state);

    void OnCreate() override;

private:
    std::vector<Engine::Ref<Engine::AnimationController>> animators;
    std::vector<Engine::Ref<AnimationEventReceiver>> eventReceivers;
};

// Answers the animation events that bear the names of its operations.
class AgentAnimationEvent final : public Engine::Component {
public:
    void AttackEvent() {}
    void SkillEvent() {}
    void DieEvent() {}
    void AudioEvent(int id);
    void ParticleEvent(int id);
    void CameraShakeEventLevel1();
    void CameraShakeEventLevel2();
    void CameraShakeEventLevel3();

    bool OnNamedMessage(std::string_view name, const std::any& argument) override;
};

namespace Orv {

namespace CharacterConfig {
enum class CharacterType { None = 0, Hero = 1, Branch = 2, Animal = 3, Actor = 4 };
}

namespace CharacterFactory {

// Makes the character's meshes cast shadows and receive none. Gives the character back.
Engine::SceneObject* SetupCharacterBasicComponent(CharacterConfig::CharacterType type, Engine::SceneObject* character);

}  // namespace CharacterFactory
}  // namespace Orv
