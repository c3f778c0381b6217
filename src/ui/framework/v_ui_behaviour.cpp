/*
 * Passes a screen's opening and closing through UiSystem and its optional UIController. UiSystem
 * hides the screen when the outro ends, or at once when there is no controller.
 */
#include "ui/framework/v_ui_behaviour.hpp"

#include "ui/framework/ui_controller.hpp"
#include "ui/ui_system.hpp"

namespace Velora::UI {

void VUIBehaviour::Init(const std::any& initData, const std::any& showParam) {
    InitUI(initData);
    Object().SetActive(true);
    OnShow(showParam);
}

void VUIBehaviour::OnControllerHideEnd() {
    Orv::UiSystem::HideBehaviour(*this);
}

void VUIBehaviour::OnShow(const std::any&) {
    Object().SetActive(true);
    Orv::UiSystem::ShowBehaviour(*this);
    uiController = UIController::Show(Object(), true);
    const Engine::Delegate<> park{this, &VUIBehaviour::OnControllerHideEnd};
    // A screen can be shown many times, and its handler must not pile up.
    if (uiController && !uiController->HideEndEvent().Contains(park)) uiController->HideEndEvent() += park;
}

void VUIBehaviour::OnHide() {
    if (!UIController::Show(Object(), false)) Orv::UiSystem::HideBehaviour(*this);
}

}  // namespace Velora::UI
