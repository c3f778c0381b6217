#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/clip.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

// Animation runs after the tweens and before everybody else's OnLateFrame.
inline constexpr int kAnimationPriority = -10000;

// The same on every platform and in every run.
int StateNameHash(std::string_view name);

// Plays one of several named clips, and fades from one to the next.
//
//     AnimationController:
//       default: idle                                    # entered whenever the controller becomes active
//       states:
//         idle: {loop: true, tracks: [...]}              # a Clip,
//         attack: {tracks: [...], next: idle, fade: 0.1} # and optionally where it leads when it has played
class AnimationController final : public Component {
public:
    static constexpr int kPriority = kAnimationPriority;

    bool HasState(std::string_view name) const { return states_.contains(name); }
    // Empty while there is none. During a fade, the state being faded to.
    std::string_view CurrentState() const { return current_.state ? current_.state->first : std::string_view(); }
    // 1 at the end of the clip, counting on from there.
    float NormalizedTime() const;

    // Both enter the state anew, even when it is the current one; an unknown name is a warning.
    void Play(std::string_view name, float normalizedTime = 0);
    void CrossFade(std::string_view name, float seconds);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;

private:
    struct State : Clip {
        void Describe(Fields& fields);

        std::string next;
        float fade = 0;
    };
    using States = std::map<std::string, State, std::less<>>;

    struct Playback {
        const States::value_type* state = nullptr;
        float time = 0;
    };

    void Enter(std::string_view name, float normalizedTime, float fadeSeconds);
    void Pose();

    States states_;
    std::string default_;
    float speed_ = 1;
    bool realTime_ = false;

    Playback current_;
    Playback previous_;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
    int64_t entries_ = 0;
    PoseMixer mixer_;
};

// Base of a component that hears when the controller on its object enters and leaves one state: the field `state`.
class StateBehaviour : public Component {
public:
    const std::string& State() const { return state_; }

    virtual void OnStateEnter(AnimationController& /*controller*/, int /*stateNameHash*/) {}
    virtual void OnStateExit(AnimationController& /*controller*/, int /*stateNameHash*/) {}

    void Describe(Fields& fields) override;

private:
    std::string state_;
};

}  // namespace Engine
