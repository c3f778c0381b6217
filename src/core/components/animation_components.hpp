#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animation_controller.hpp"
#include "engine/base/curve.hpp"
#include "engine/scene/pool.hpp"

// Hides its object for a while when it starts, once in its life.
class AutoActive final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override { StartRoutine(HideForAWhile()); }

private:
    Engine::Routine HideForAWhile();

    float delayDespawnTime = 1;
};

// Plays a state from its beginning each time that its instance comes out of the pool.
class AutoAnimator final : public Engine::Component, public Engine::SpawnListener {
public:
    void Describe(Engine::Fields& fields) override;
    void OnSpawned(Engine::Pool& pool) override;

private:
    Engine::Ref<Engine::AnimationController> myAnimator;
    std::string stateName = "start";
};

// Turns its object about its own axes in each fixed step in which it has moved, as a wheel rolls.
class AutoRotation final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { lastPos = Object().Position(); }
    void OnFixedStep() override;

private:
    // Euler angles for each step.
    Engine::Vec3 Rotation;
    Engine::Vec3 lastPos;
};

// Tells the components of an animated object that a state has ended.
struct AnimationFinishEvent {
    // The named message; its argument is the state's hash, an int.
    static constexpr std::string_view finishEventString = "finishEvent";

    void Send() const;

    Engine::Ref<Engine::SceneObject> owner;
    int stateNameHash = 0;
};

// Sends an AnimationFinishEvent whenever the controller leaves its state.
class CheckAnimFinishBehaviour final : public Engine::StateBehaviour {
public:
    void OnStateEnter(Engine::AnimationController& controller, int stateNameHash) override;
    void OnStateExit(Engine::AnimationController& controller, int stateNameHash) override;

private:
    std::optional<AnimationFinishEvent> finishEvent;
};

// Lets a template carry a curve.
class AnimationCurveBehaviour final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    Engine::Curve curve;
};
