#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/message.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class AnimationController;
class ClipPlayer;
class ParticleSystem;
}  // namespace Engine

// Base of the components that keep moving on real time while the game is paused.
class TimeScaleIndependentUpdate : public Engine::Component {
public:
    // Real seconds between the last two updates.
    float deltaTime() const { return deltaTime_; }
    void SetDeltaTime(float seconds) { deltaTime_ = seconds; }

    // A bus handler, for a message with a bool: holds this clock, if it is one that pauses.
    void onPause(const Orv::IMessage& message);

    // Waits on this clock.
    Engine::Routine TimeScaleIndependentWaitForSeconds(float seconds);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { StartClock(); }
    // The time spent switched off, as in a pool, does not count.
    void OnActivate() override { StartClock(); }
    void OnFrame() override { Update(); }

protected:
    virtual void Update();

private:
    void StartClock();

    bool pauseWhenGameIsPaused = true;
    double previousTimeSinceStartup = 0;
    bool pausing = false;
    float deltaTime_ = 0;
};

// Holds or runs the animation controller on or below its object. Without one it removes itself.
class TimeScaleIndepandentAnimator final : public TimeScaleIndependentUpdate {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

    bool togglePauseing = false;

private:
    void Update() override;

    Engine::Ref<Engine::AnimationController> myAnimator;
};

// Plays a clip of its object's ClipPlayer on real time.
class TimeScaleIndependentAnimation final : public TimeScaleIndependentUpdate {
public:
    // A looping clip never completes.
    void Play(std::string_view stateName, Engine::Delegate<> completionHandler = {});

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    void Update() override;

    bool playOnStart = false;
    std::string playOnStartStateName;
    Engine::Ref<Engine::ClipPlayer> player_;
    std::string currentState;
    Engine::Delegate<> currentCompletionHandler;
    float elapsedTime = 0;
    bool playing = false;
};

// Advances the particle systems on and below its object on real time. Without any it disables itself.
class TimeScaleIndependentParticleSystem final : public TimeScaleIndependentUpdate {
public:
    void OnCreate() override;

private:
    void Update() override;

    std::vector<Engine::Ref<Engine::ParticleSystem>> myParticles;
};
