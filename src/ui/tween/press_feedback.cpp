/*
 * Gives controls a visible and audible answer to input. PressFeedback tracks the press and decides
 * when to play forward, back and the sound; TweenButton and PressScaler supply the movement, one
 * with tweens of its own and the other through a tweener component. The forward movement has to
 * report its end through OnPressShown, or the way back is not played after a quick tap.
 * TweenToggle stands apart and animates its knob and overlay when its value changes.
 */
#include "ui/tween/press_feedback.hpp"

#include "engine/scene/references.hpp"
#include "engine/ui/canvas.hpp"
#include "resources/audio/audio_system.hpp"
#include "ui/tween/tweeners.hpp"

using namespace Engine;
using Orv::AudioSystem;

void PressFeedback::OnCreate() {
    mUiSelect = GetComponent<Ui::Control>();
}

void PressFeedback::OnActivate() {
    // Drops a press that was still open when the object was switched off.
    mIsPress = false;
    mIsPlayingPress = false;
}

bool PressFeedback::CanBePressed() const {
    return mUiSelect && mUiSelect->CanBePressed();
}

void PressFeedback::OnPointerDown(const Ui::PointerEvent&) {
    mIsPress = true;
    if (!CanBePressed()) return;
    // Must be set before the tween starts: PressScaler can reach OnPressShown within that call,
    // and setting the flag afterwards would leave it on and hold back the return.
    mIsPlayingPress = true;
    PlayForwardTween();
}

void PressFeedback::OnPressShown() {
    mIsPlayingPress = false;
    // The pointer was released during the forward movement, for example after 0.05 of 0.1 seconds,
    // so the return that ReturnScale left out is played now.
    if (!mIsPress) PlayBackwardTween();
}

void PressFeedback::ReturnScale(bool playAudio) {
    // Clearing the flag lets one press be released once. If the pointer leaves the control first,
    // the return is silent and a later pointer up does nothing.
    if (!std::exchange(mIsPress, false) || !CanBePressed()) return;
    if (!mIsPlayingPress) PlayBackwardTween();
    if (playAudio) PlaySound();
}

void TweenButton::Describe(Fields& fields) {
    fields.Add("m_TweenTarget", m_TweenTarget);
    fields.Add("m_TweenType", m_TweenType);
    fields.Add("m_ForwardTo", m_ForwardTo);
    fields.Add("m_ForwardTime", m_ForwardTime);
    fields.Add("m_ForwardEase", m_ForwardEase);
    fields.Add("m_BackwardTo", m_BackwardTo);
    fields.Add("m_BackwardTime", m_BackwardTime);
    fields.Add("m_BackwardEase", m_BackwardEase);
    fields.Add("m_ButtonSoundID", m_ButtonSoundID);
}

void TweenButton::OnCreate() {
    PressFeedback::OnCreate();
    if (!m_TweenTarget) m_TweenTarget = &Object();
}

void TweenButton::KillTweens() const {
    mForwardTween.Kill();
    mBackwardTween.Kill();
}

Tween TweenButton::MoveTo(Vec3 value, float seconds, Ease ease) {
    // Both directions write the same property, so neither may still run when a new one starts.
    KillTweens();
    if (!m_TweenTarget) return {};
    Tween tween;
    if (m_TweenType == emTweenType::Scale) tween = Tweens::Scale(*m_TweenTarget, value, seconds);
    if (m_TweenType == emTweenType::Position) tween = Tweens::LocalPosition(*m_TweenTarget, value, seconds);
    return tween.Eased(ease).Unscaled().EndsWith(this);
}

void TweenButton::PlayForwardTween() {
    mForwardTween = MoveTo(m_ForwardTo, m_ForwardTime, m_ForwardEase).OnComplete([this] { OnPressShown(); });
}

void TweenButton::PlayBackwardTween() {
    mBackwardTween = MoveTo(m_BackwardTo, m_BackwardTime, m_BackwardEase);
}

void TweenButton::PlaySound() const {
    // An ID of 0 or less means no sound.
    if (m_ButtonSoundID > 0) AudioSystem::PlayAudio(m_ButtonSoundID);
}

void PressScaler::OnCreate() {
    PressFeedback::OnCreate();
    mTween = Object().GetOrAddComponent<UITween::TweenerBase>();
    // Set at creation, before the tweener's OnStart reads it, so that the tween waits for a press.
    mTween->autoPlay = false;
    // A kept tween can be run backwards for the release.
    mTween->autoKill = false;
}

void PressScaler::PlayForwardTween() {
    if (mTween) mTween->Play(true, Delegate<>(this, [this] { OnPressShown(); }));
}

void PressScaler::PlayBackwardTween() {
    if (mTween) mTween->Play(false);
}

void TweenToggle::Describe(Fields& fields) {
    Toggle::Describe(fields);
    fields.Add("tweenTarget", tweenTarget);
    fields.Add("targetAnchorPos", targetAnchorPos);
    fields.Add("origenAnchorPos", origenAnchorPos);
    fields.Add("tweenDuration", tweenDuration);
    fields.Add("tweenAlphaTarget", tweenAlphaTarget);
    fields.Add("m_SoundID", m_SoundID);
}

void TweenToggle::OnStart() {
    // Without a knob the toggle doesn't subscribe, so the overlay and the sound stay unused too.
    if (!tweenTarget) return;
    Changed() += {this, &TweenToggle::Slide};
    // The first state is set directly, without a slide or a sound.
    tweenTarget->SetAnchoredPosition(KnobPosition(IsOn()));
    if (tweenAlphaTarget) tweenAlphaTarget->SetAlpha(IsOn() ? 1 : 0);
}

void TweenToggle::Slide(bool on) {
    // A quick second change takes over from wherever the knob and the overlay are now.
    slide_.Kill();
    fade_.Kill();
    if (Ui::Box* knob = tweenTarget) {
        const auto move = [knob](Vec2 position) { knob->SetAnchoredPosition(position); };
        slide_ = Tweens::Between(knob, knob->AnchoredPosition(), KnobPosition(on), tweenDuration, move).Unscaled();
    }
    if (Ui::Group* overlay = tweenAlphaTarget) {
        const auto fade = [overlay](float alpha) { overlay->SetAlpha(alpha); };
        fade_ = Tweens::Between(overlay, overlay->Alpha(), on ? 1.0f : 0.0f, tweenDuration, fade).Unscaled();
    }
    if (m_SoundID > 0) AudioSystem::PlayAudio(m_SoundID);
}
