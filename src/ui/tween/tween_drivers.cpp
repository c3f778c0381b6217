/*
 * Starts tweener components on request. UIEnterExitTweens plays a fixed list when called or sent a
 * named message, while UIPlayTween subscribes to a pointer trigger and looks up its tweens at each
 * event.
 */
#include "ui/tween/tween_drivers.hpp"

#include "engine/scene/references.hpp"

namespace UITween {

using namespace Engine;

void UIEnterExitTweens::PlayAll(const Tweeners& tweens) const {
    for (TweenerBase* tween : tweens) {
        // With isToggle, each tween goes against its own last direction, so a list can run in
        // mixed directions. Otherwise they all play forward.
        if (tween && tween->Enabled()) tween->Play(!isToggle || !tween->isForward);
    }
}

void UIEnterExitTweens::Describe(Fields& fields) {
    fields.Add("isToggle", isToggle);
    fields.Add("enterTweens", enterTweens);
    fields.Add("exitTweens", exitTweens);
}

bool UIEnterExitTweens::OnNamedMessage(std::string_view name, const std::any&) {
    if (name == "StartEnterTweens") {
        StartEnterTweens();
    } else if (name == "StartExitTweens") {
        StartExitTweens();
    } else {
        return false;
    }
    return true;
}

void UIPlayTween::Play(bool forward) {
    const SceneObject& target = tweenTarget ? *tweenTarget : Object();
    const std::vector<TweenerBase*> found =
        includeChildren ? target.GetComponentsInChildren<TweenerBase>() : target.GetComponents<TweenerBase>();
    // Searched again on each play, so tweens added since the last one are included.
    tweens.assign(found.begin(), found.end());
    for (TweenerBase* tween : found) {
        if (playDirection == Direction::Toggle) {
            tween->Toggle();
        } else {
            // Reverse turns the request round: true plays backward and false plays forward.
            tween->Play(forward == (playDirection == Direction::Forward));
        }
    }
}

void UIPlayTween::Describe(Fields& fields) {
    fields.Add("tweenTarget", tweenTarget);
    fields.Add("includeChildren", includeChildren);
    fields.Add("playDirection", playDirection);
    fields.Add("eventTriggerType", eventTriggerType);
}

void UIPlayTween::OnStart() {
    auto* trigger = Object().GetComponentInParent<PointerTrigger>();
    // A trigger that was found is shared with its other listeners; one is added just when there is
    // none.
    if (!trigger) trigger = Object().AddComponent<PointerTrigger>();
    trigger->On(eventTriggerType) += {this, [this] { Play(true); }};
}

}  // namespace UITween
