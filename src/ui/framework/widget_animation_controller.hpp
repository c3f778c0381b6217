#pragma once

#include "engine/base/delegate.hpp"
#include "engine/scene/scene_object.hpp"

namespace Velora::UI {

class UIAnimatorController;

// Base of the pooled widgets. A widget's static Create spawns it, fills it and calls Show; Hide gives it back to the
// pool, from which the same instance may come again. With `UIAnimatorController` and an `Animator` on the root of its
// template it animates in and out.
class WidgetAnimationController : public Engine::Component {
public:
    virtual void Show();
    // Does nothing while the outro is already playing.
    void Hide();
    // With a controller: whether its animator plays. Without: whether the object is switched on.
    bool IsShow();

    // Raised just before the widget goes back to the pool.
    Engine::Event<>& DespawnEvent() { return despawnEvent; }

    UIAnimatorController* uiController();
    // Ignored when the widget has one.
    void SetUiController(UIAnimatorController* newController);

protected:
    virtual void onHide() {}
    void onHideEndEvent() { despawn(); }
    void despawn();

private:
    Engine::Event<> despawnEvent;
    Engine::Ref<UIAnimatorController> controller;
};

}  // namespace Velora::UI
