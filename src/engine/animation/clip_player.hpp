#pragma once

#include "engine/animation/animation_controller.hpp"

namespace Engine {

// A clip with a play head that code may move by hand.
struct ClipState : Clip {
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0; }
    void SetNormalizedTime(float fraction) { time = fraction * Length(); }

    std::string name;
    float time = 0;
    float weight = 1;
    // A clip that does not loop switches itself off once it has shown its end.
    bool enabled = false;
};

// Mixes its enabled clips by their weights, in scaled time. Fields: `clips`, a map of Clip, and `autoPlay`, a name.
class ClipPlayer final : public Component {
public:
    static constexpr int kPriority = kAnimationPriority;

    // None for an unknown name. The state lives as long as the player.
    ClipState* Find(std::string_view name);
    // That clip alone, from its start; false for an unknown name.
    bool Play(std::string_view name);

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnLateFrame() override;

private:
    std::map<std::string, ClipState, std::less<>> clips_;
    std::string autoPlay_;
    PoseMixer mixer_;
};

}  // namespace Engine
