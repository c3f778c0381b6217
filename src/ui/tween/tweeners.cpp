/*
 * Plays property tweens for the components of a template. TweenerBase handles direction, callbacks
 * and the life of the tween; Tweener builds it from the derived class's Current and Apply; the
 * classes below bind these to alpha, color, position, rotation and scale. Play first makes sure
 * that a tween exists, then sets its options, then starts it.
 */
#include "ui/tween/tweeners.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/graphic.hpp"

namespace UITween {

using namespace Engine;

void TweenerBase::Play(bool forward, Callback onComplete, Callback onRewind) {
    if (!Enabled()) {
        if (onComplete) onComplete();
        return;
    }
    // A kept tween can run backwards; one that ends has to be replaced by another that leads back.
    const bool leadsBack = autoKill && !forward;
    if (autoKill || !tweener.IsAlive()) {
        tweener.Kill();
        // Stays paused until the options and callbacks below are set.
        tweener = Initialize(!leadsBack).Pause();
    }
    tweener.Eased(ease).Looped(loops, loopType).Delayed(delay).Kept(!autoKill).Unscaled(isIndependentUpdate);
    // A tween that leads back reaches `from` by completing, so onRewind takes the place of
    // onComplete. With `from` 0 and a present value of 0.4, it runs from 0.4 to 0 and then calls
    // onRewind.
    tweener.OnComplete(leadsBack ? onRewind : onComplete).OnRewind(onRewind);

    // The tween starts at the present value, so the property has to be put at `from` before the
    // restart.
    if (forward) ResetFrom();
    if (forward || leadsBack) {
        tweener.Restart();
    } else {
        tweener.PlayBackward();
    }
    isForward = forward;
}

void TweenerBase::Toggle(Callback onComplete, Callback onRewind) {
    Play(!isForward, std::move(onComplete), std::move(onRewind));
}

void TweenerBase::Describe(Fields& fields) {
    fields.Add("autoPlay", autoPlay);
    fields.Add("autoKill", autoKill);
    fields.Add("delay", delay);
    fields.Add("duration", duration);
    fields.Add("ease", ease);
    fields.Add("loops", loops);
    fields.Add("loopType", loopType);
    fields.Add("isIndependentUpdate", isIndependentUpdate);
}

void TweenerBase::OnCreate() {
    // It may have been played while its object was still switched off.
    if (!tweener.IsAlive()) tweener = Initialize(true).Pause();
}

void TweenerBase::OnStart() {
    if (!autoPlay) return;
    Play(true);
    // Play has just set isForward, so this clears it, and the next Toggle plays forward again.
    isForward = !isForward;
}

template <class Value>
void Tweener<Value>::Describe(Fields& fields) {
    TweenerBase::Describe(fields);
    fields.Add("from", from);
    fields.Add("to", to);
}

template <class Value>
Tween Tweener<Value>::Initialize(bool forward) {
    return Tweens::Value<Value>(
        this, [this] { return Current(); }, [this](Value value) { Apply(value); }, forward ? to : from, duration);
}

// The member templates are defined in this file, so another value type needs a line here and an
// extern one in the header.
template class Tweener<float>;
template class Tweener<Color>;
template class Tweener<Vec3>;

Tween TweenAlpha::Initialize(bool forward) {
    canvasGroup = GetComponent<Ui::Group>();
    graphic = GetComponent<Ui::Graphic>();
    if (!canvasGroup && !graphic) {
        // Nothing on the object itself can fade, so the first graphic below decides: its own group
        // is used if it has one, else a group is added to this object. With no graphic at all the
        // tween is empty.
        graphic = Object().GetComponentInChildren<Ui::Graphic>();
        if (!graphic) return {};
        canvasGroup = graphic->GetComponent<Ui::Group>();
        if (!canvasGroup) canvasGroup = Object().AddComponent<Ui::Group>();
    }
    return Tweener::Initialize(forward);
}

float TweenAlpha::Current() {
    if (canvasGroup) return canvasGroup->Alpha();
    return graphic ? graphic->GetColor().a : from;
}

void TweenAlpha::Apply(float value) {
    if (canvasGroup) {
        canvasGroup->SetAlpha(value);
    } else if (graphic) {
        graphic->SetAlpha(value);
    }
}

float TweenAlpha::GroupAlpha() const {
    // Reading the alpha can add a group, and the next Initialize will then fade that group rather
    // than the graphic.
    return Object().GetOrAddComponent<Ui::Group>()->Alpha();
}

Tween TweenColor::Initialize(bool forward) {
    graphic = GetComponent<Ui::Graphic>();
    return graphic ? Tweener::Initialize(forward) : Tween();
}

Color TweenColor::Current() {
    return graphic ? graphic->GetColor() : from;
}

void TweenColor::Apply(Color value) {
    if (graphic) graphic->SetColor(value);
}

Vec3 TweenAnchoredPosition::Current() {
    const Ui::Box* box = Ui::Box::Find(Object());
    // The position has two axes, so z is filled with 0 here and dropped in Apply.
    return box ? Vec3(box->AnchoredPosition(), 0) : from;
}

void TweenAnchoredPosition::Apply(Vec3 value) {
    if (Ui::Box* box = Ui::Box::Find(Object())) box->SetAnchoredPosition(Vec2(value));
}

Vec3 TweenPosition::Current() {
    return Object().LocalPosition();
}

void TweenPosition::Apply(Vec3 value) {
    Object().SetLocalPosition(value);
}

Tween TweenRotation::Initialize(bool forward) {
    // Tweens the rotation as a whole, not the three angles, so going from 350 to 10 degrees about
    // one axis turns by 20. Current and Apply serve just the reset and the capture of start and
    // end.
    return Tweens::LocalRotation(Object(), FromEuler(forward ? to : from), duration).EndsWith(this);
}

Vec3 TweenRotation::Current() {
    return Object().LocalEulerAngles();
}

void TweenRotation::Apply(Vec3 value) {
    Object().SetLocalEulerAngles(value);
}

Vec3 TweenScale::Current() {
    // Read as the starting point: going back to 1 from a present scale of 1.5 shrinks without a
    // jump.
    return Object().LocalScale();
}

void TweenScale::Apply(Vec3 value) {
    Object().SetLocalScale(value);
}

}  // namespace UITween
