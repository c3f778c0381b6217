/*
 * Lets animations and particles run on real time, whatever the engine's time scale is. The base
 * class measures the unscaled time between updates, and counts it as zero during a pause if told
 * to. The clip and particle classes call the base Update first and then advance by that delta. The
 * animator class does not use the delta and just sets a speed.
 */
#include "core/components/time_scale_independent.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/base/log.hpp"
#include "engine/effects/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

using namespace Engine;

void TimeScaleIndependentUpdate::onPause(const Orv::IMessage& message) {
    // A message without a bool leaves the state as it was.
    if (const bool* paused = message.Payload<bool>()) pausing = *paused;
}

Routine TimeScaleIndependentUpdate::TimeScaleIndependentWaitForSeconds(float seconds) {
    // The routine that waits may belong to someone else.
    const Ref<TimeScaleIndependentUpdate> self = this;
    // The wait adds up this component's deltas, so it stretches over a pause that zeroes them. For
    // 0.05 seconds at 0.02 a frame it ends after the third frame.
    for (float elapsed = 0; elapsed < seconds; elapsed += deltaTime_) {
        co_await NextFrame();
        // Must come before the loop adds deltaTime_, which is gone once the component is
        // destroyed.
        if (!self) co_return;
    }
}

void TimeScaleIndependentUpdate::Describe(Fields& fields) {
    fields.Add("pauseWhenGameIsPaused", pauseWhenGameIsPaused);
}

void TimeScaleIndependentUpdate::StartClock() {
    previousTimeSinceStartup = Time::Unscaled();
}

void TimeScaleIndependentUpdate::Update() {
    const double now = Time::Unscaled();
    // The clock moves on even while paused, so the first delta after a long pause covers one
    // update and not the whole pause.
    deltaTime_ = static_cast<float>(now - std::exchange(previousTimeSinceStartup, now));
    if (deltaTime_ < 0) {
        Log::Warning("Delta time less than zero, discarding (delta time was {})", deltaTime_);
        deltaTime_ = 0;
    }
    if (pauseWhenGameIsPaused && pausing) deltaTime_ = 0;
}

void TimeScaleIndepandentAnimator::Describe(Fields& fields) {
    TimeScaleIndependentUpdate::Describe(fields);
    fields.Add("togglePauseing", togglePauseing);
}

void TimeScaleIndepandentAnimator::OnCreate() {
    TimeScaleIndependentUpdate::OnCreate();
    myAnimator = Object().GetComponentInChildren<AnimationController>();
    if (!myAnimator) DestroyComponent();
}

void TimeScaleIndepandentAnimator::Update() {
    if (myAnimator) myAnimator->SetSpeed(togglePauseing ? 0 : 1);
}

void TimeScaleIndependentAnimation::Play(std::string_view stateName, Delegate<> completionHandler) {
    ClipPlayer* player = GetComponent<ClipPlayer>();
    ClipState* state = player ? player->Find(stateName) : nullptr;
    // Leaving here keeps whatever was playing, along with its handler.
    if (!state) {
        Log::Error("{} has no clip \"{}\"", Object().Path(), stateName);
        return;
    }
    state->SetNormalizedTime(0);
    state->enabled = true;
    state->weight = 1;
    player_ = player;
    currentState = state->name;
    currentCompletionHandler = std::move(completionHandler);
    elapsedTime = 0;
    playing = true;
}

void TimeScaleIndependentAnimation::Describe(Fields& fields) {
    TimeScaleIndependentUpdate::Describe(fields);
    fields.Add("playOnStart", playOnStart);
    fields.Add("playOnStartStateName", playOnStartStateName);
}

void TimeScaleIndependentAnimation::OnStart() {
    if (playOnStart) Play(playOnStartStateName);
}

void TimeScaleIndependentAnimation::Update() {
    TimeScaleIndependentUpdate::Update();
    if (!playing || !player_) return;
    ClipState& state = *player_->Find(currentState);
    elapsedTime += deltaTime();
    state.time = elapsedTime;
    if (elapsedTime < state.Length()) return;
    // Cleared before the handler runs, so that a handler which calls Play starts a new clip
    // without having it switched off again.
    playing = false;
    if (state.loop) {
        // The new round starts from zero and drops the time by which the last one ran over.
        Play(state.name);
    } else {
        currentCompletionHandler();
    }
}

void TimeScaleIndependentParticleSystem::OnCreate() {
    TimeScaleIndependentUpdate::OnCreate();
    for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>()) {
        // A system advances those on and below its object too, which must not get their time twice.
        const auto advancesIt = [system](const ParticleSystem* outer) {
            return system->Object().IsWithin(outer->Object());
        };
        // Works as long as an outer system is listed before those within it.
        if (std::ranges::none_of(myParticles, advancesIt)) myParticles.emplace_back(system);
    }
    if (myParticles.empty()) SetEnabled(false);
}

void TimeScaleIndependentParticleSystem::Update() {
    TimeScaleIndependentUpdate::Update();
    for (ParticleSystem* system : myParticles) {
        // An entry is empty once its system has been destroyed.
        if (system) system->Simulate(deltaTime());
    }
}
