/*
 * Shows and hides a pooled widget, with or without an animator controller. With one, Hide starts
 * the outro, whose HideEndEvent leads to despawn; without one, the object goes back to the pool at
 * once.
 */
#include "ui/framework/widget_animation_controller.hpp"

#include "resources/spawn_system.hpp"
#include "ui/framework/ui_controller.hpp"

namespace Velora::UI {

namespace {

void ReturnToPool(Engine::SceneObject& widget) {
    Orv::SpawnSystem::DespawnPoolObject(&widget, Orv::SpawnConfig::PoolType::UIWidget);
}

}  // namespace

UIAnimatorController* WidgetAnimationController::uiController() {
    if (!controller && !Object().IsDestroyed()) SetUiController(GetComponent<UIAnimatorController>());
    return controller;
}

void WidgetAnimationController::SetUiController(UIAnimatorController* newController) {
    if (controller || !newController) return;
    controller = newController;
    // Drops whatever handlers the event still holds, so that this widget's own is the only one
    // after the next line.
    controller->HideEndEvent().Clear();
    controller->HideEndEvent() += {this, &WidgetAnimationController::onHideEndEvent};
}

void WidgetAnimationController::Show() {
    if (uiController()) controller->Show();
}

void WidgetAnimationController::Hide() {
    if (uiController() && controller->IsClosing()) return;
    onHide();
    // onHide may have destroyed the widget, which must then not reach the pool.
    if (Object().IsDestroyed()) return;
    if (uiController()) {
        controller->SetIsShow(false);
    } else {
        ReturnToPool(Object());
    }
}

bool WidgetAnimationController::IsShow() {
    return uiController() ? controller->IsShow() : Object().ActiveSelf();
}

void WidgetAnimationController::despawn() {
    despawnEvent();
    if (controller) controller->HideEndEvent() -= {this, &WidgetAnimationController::onHideEndEvent};
    ReturnToPool(Object());
    // Forgotten so that the next use of this instance looks the controller up and subscribes
    // again.
    controller = nullptr;
}

}  // namespace Velora::UI
