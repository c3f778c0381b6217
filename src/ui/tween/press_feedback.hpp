#pragma once

#include <array>

#include "engine/time/tween.hpp"
#include "engine/ui/controls/toggle.hpp"

namespace UITween {
class TweenerBase;
}

// Follows the pointer on the control of its object. The press is always shown in full before the release.
class PressFeedback : public Engine::Component, public Engine::Ui::PressHandler {
public:
    void OnCreate() override;
    void OnActivate() override;
    void OnPointerDown(const Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(const Engine::Ui::PointerEvent&) override { ReturnScale(true); }
    void OnPointerExit(const Engine::Ui::PointerEvent&) override { ReturnScale(false); }

protected:
    // Calls OnPressShown at its end.
    virtual void PlayForwardTween() = 0;
    virtual void PlayBackwardTween() = 0;
    virtual void PlaySound() const {}
    void OnPressShown();

private:
    bool CanBePressed() const;
    void ReturnScale(bool playAudio);

    bool mIsPress = false;
    bool mIsPlayingPress = false;
    Engine::Ref<Engine::Ui::Control> mUiSelect;
};

// Squashes or shifts a button while it is held, and lets it spring back with a click; also while the game is paused.
class TweenButton final : public PressFeedback {
public:
    enum class emTweenType { Scale, Position };

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override { KillTweens(); }

private:
    void PlayForwardTween() override;
    void PlayBackwardTween() override;
    void PlaySound() const override;
    Engine::Tween MoveTo(Engine::Vec3 value, float seconds, Engine::Ease ease);
    void KillTweens() const;

    Engine::Ref<Engine::SceneObject> m_TweenTarget;
    emTweenType m_TweenType = emTweenType::Scale;
    Engine::Vec3 m_ForwardTo{0.98f};
    float m_ForwardTime = 0.1f;
    Engine::Ease m_ForwardEase = Engine::Ease::InOutQuad;
    Engine::Vec3 m_BackwardTo{1};
    float m_BackwardTime = 0.5f;
    Engine::Ease m_BackwardEase = Engine::Ease::OutElastic;
    int m_ButtonSoundID = 410;
    Engine::Tween mForwardTween;
    Engine::Tween mBackwardTween;
};

constexpr auto EnumNames(TweenButton::emTweenType) {
    return std::array{"Scale", "Position"};
}

// Plays the tween component of its object forward while it is held, and silently back afterwards.
class PressScaler final : public PressFeedback {
public:
    void OnCreate() override;

private:
    void PlayForwardTween() override;
    void PlayBackwardTween() override;

    Engine::Ref<UITween::TweenerBase> mTween;
};

// A toggle whose knob slides between two anchored positions, also while the game is paused.
class TweenToggle final : public Engine::Ui::Toggle {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    void Slide(bool on);
    Engine::Vec2 KnobPosition(bool on) const { return on ? targetAnchorPos : origenAnchorPos; }

    Engine::Ref<Engine::Ui::Box> tweenTarget;
    Engine::Vec2 targetAnchorPos;
    Engine::Vec2 origenAnchorPos;
    float tweenDuration = 0.5f;
    // Visible while the toggle is on.
    Engine::Ref<Engine::Ui::Group> tweenAlphaTarget;
    int m_SoundID = 0;
    Engine::Tween slide_;
    Engine::Tween fade_;
};
