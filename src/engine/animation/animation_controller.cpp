/*
 * Runs a small state machine over named clips. Enter makes every change of state and tells the
 * StateBehaviour components on the same object; OnLateFrame then advances the clocks, poses the
 * object, sends the clip's events and follows `next`. Hooks and events may change the state
 * themselves, so entries_ counts the entries and lets the code notice that.
 */
#include "engine/animation/animation_controller.hpp"

#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

void Notify(AnimationController& controller, std::string_view state,
            void (StateBehaviour::*hook)(AnimationController&, int)) {
    for (StateBehaviour* behaviour : controller.Object().GetComponents<StateBehaviour>()) {
        if (behaviour->State() == state) (behaviour->*hook)(controller, StateNameHash(state));
    }
}

}  // namespace

// 32-bit FNV-1a.
int StateNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char byte : name) hash = (hash ^ byte) * 16777619u;
    return static_cast<int>(hash);
}

float AnimationController::NormalizedTime() const {
    const float length = current_.state ? current_.state->second.Length() : 0;
    // A clip of 2 seconds at time 3 gives 1.5; no state or a clip without length gives 0.
    return length > 0 ? current_.time / length : 0;
}

void AnimationController::Play(std::string_view name, float normalizedTime) {
    Enter(name, normalizedTime, 0);
}

void AnimationController::CrossFade(std::string_view name, float seconds) {
    Enter(name, 0, seconds);
}

void AnimationController::Enter(std::string_view name, float normalizedTime, float fadeSeconds) {
    const auto state = states_.find(name);
    if (state == states_.end()) return Log::Warning("{} has no animation state \"{}\"", Object().Path(), name);
    // The outgoing playback keeps its own time, so a state can fade into a fresh start of itself.
    // From here on CurrentState() names the new state, even inside OnStateExit.
    previous_ = std::exchange(current_, {&*state, normalizedTime * state->second.Length()});
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0;
    // A listener may enter another state in turn.
    const int64_t entry = ++entries_;
    if (previous_.state) Notify(*this, previous_.state->first, &StateBehaviour::OnStateExit);
    // Skipped if an exit hook has already entered another state.
    if (entry == entries_) Notify(*this, state->first, &StateBehaviour::OnStateEnter);
}

void AnimationController::Pose() {
    // A fade of 0.4 seconds, 0.1 in, weighs the new clip 0.25 and the old 0.75. A zero fade fails
    // the comparison, so nothing is divided by zero.
    const float weight = previous_.state && fadeElapsed_ < fadeSeconds_ ? fadeElapsed_ / fadeSeconds_ : 1;
    if (weight < 1) mixer_.Add(Object(), previous_.state->second, previous_.time, 1 - weight);
    mixer_.Add(Object(), current_.state->second, current_.time, weight);
    mixer_.Apply();
}

void AnimationController::OnLateFrame() {
    if (!current_.state) return;
    const float seconds = (realTime_ ? Time::UnscaledDelta() : Time::Delta()) * speed_;
    const float from = std::exchange(current_.time, current_.time + seconds);
    previous_.time += seconds;
    // The absolute value lets a fade progress even when a negative speed plays the clips
    // backwards.
    fadeElapsed_ += std::abs(seconds);
    Pose();

    const State& state = current_.state->second;
    const int64_t entry = entries_;
    state.SendEvents(Object(), from, current_.time);
    // OnDeactivate clears current_ without counting an entry, so both checks are needed after the
    // events.
    const bool undisturbed = entry == entries_ && current_.state;
    if (undisturbed && !state.next.empty() && current_.time > state.Length()) CrossFade(state.next, state.fade);
}

void AnimationController::OnActivate() {
    if (!current_.state && !default_.empty()) Play(default_);
}

void AnimationController::OnDeactivate() {
    // No exit hooks run here. With the state cleared, the next activation plays the default
    // afresh.
    current_ = previous_ = {};
}

void AnimationController::State::Describe(Fields& fields) {
    Clip::Describe(fields);
    fields.Add("next", next);
    fields.Add("fade", fade);
}

void AnimationController::Describe(Fields& fields) {
    fields.Add("states", states_);
    fields.Add("default", default_);
    fields.Add("speed", speed_);
    fields.Add("realTime", realTime_);
}

void StateBehaviour::Describe(Fields& fields) {
    fields.Require("state", state_);
}

}  // namespace Engine
