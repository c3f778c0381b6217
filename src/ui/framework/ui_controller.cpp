/*
 * Drives a screen's intro and outro through one animator and passes their ends on as events.
 * `UIController` adds a tap blocker for the length of each motion and keeps itself in `UiSystem`'s
 * list of playing outros from `Close` until the outro ends, the screen is shown again or the
 * object is switched off.
 */
#include "ui/framework/ui_controller.hpp"

#include "core/components/back_ground_hinder.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/ui_system.hpp"

namespace Velora::UI {

using Engine::Ui::Animator;
using Orv::UiSystem;
using Setup = Animator::Setup;

bool UIAnimatorController::IsShow() const {
    return uiAnimator && uiAnimator->IsPlaying();
}

void UIAnimatorController::SetIsShow(bool show) {
    if (show) {
        Show();
    } else if (Object().ActiveInHierarchy()) {
        Close();
    }
}

bool UIAnimatorController::IsClosing() const {
    // The current setup alone is not enough: it must also still be playing.
    return IsShow() && uiAnimator->Current() == Setup::Outro;
}

void UIAnimatorController::Show() {
    SetUpAnimator().Play(Setup::Intro, Engine::Delegate<>(this, &UIAnimatorController::OnShowEnd));
}

void UIAnimatorController::Close() {
    SetUpAnimator().Play(Setup::Outro, Engine::Delegate<>(this, &UIAnimatorController::OnHideEnd));
}

void UIAnimatorController::Describe(Engine::Fields& fields) {
    fields.Add("uiBehaviour", uiBehaviour);
}

Animator& UIAnimatorController::SetUpAnimator() {
    // Fetched on first use, so `Show` and `Close` do not depend on `OnCreate` having run.
    if (!uiAnimator) uiAnimator = Object().GetOrAddComponent<Animator>();
    return *uiAnimator;
}

UIController* UIController::Show(Engine::SceneObject& uiTransform, bool show) {
    auto* controller = uiTransform.GetComponentInChildren<UIController>();
    // `SetIsShow` calls the virtual `Show` or `Close`, so the blocker and the list are handled
    // here too.
    if (controller) controller->SetIsShow(show);
    return controller;
}

void UIController::OnCreate() {
    BackGroundHinder::Create(SetUpAnimator().Duration(Setup::Intro));
}

void UIController::Show() {
    // An outro that is cut short, here or by switching the object off, never reports its end.
    UiSystem::RemovePlayingHideAnimUI(this);
    BackGroundHinder::Create(SetUpAnimator().Duration(Setup::Intro));
    UIAnimatorController::Show();
}

void UIController::OnDeactivate() {
    UiSystem::RemovePlayingHideAnimUI(this);
}

void UIController::Close() {
    BackGroundHinder::Create(SetUpAnimator().Duration(Setup::Outro));
    UIAnimatorController::Close();
    UiSystem::AddPlayingHideAnimUI(this);
}

void UIController::OnHideEnd() {
    // Leaves the list before the event fires, so listeners no longer find this outro counted as
    // playing.
    UiSystem::RemovePlayingHideAnimUI(this);
    UIAnimatorController::OnHideEnd();
}

}  // namespace Velora::UI
