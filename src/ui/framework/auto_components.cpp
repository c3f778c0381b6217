/*
 * Applies settings from a template to the running UI. The setup components do their work in
 * `OnStart` and then remove themselves or their object, while the safe area panel stays and can be
 * applied again for a new resolution.
 */
#include "ui/framework/auto_components.hpp"

#include "data/data_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/ui_system.hpp"

using namespace Engine;
using namespace Orv;

void AutoUISetting::Describe(Fields& fields) {
    fields.Require("sortTransforms", sortTransforms);
    fields.Require("outUITransform", outUITransform);
    fields.Require("canvasRectTransform", canvasRectTransform);
    fields.Require("uiCamera", uiCamera);
}

void AutoUISetting::OnStart() {
    UiSystem::SetUISetting(sortTransforms, outUITransform, uiCamera, canvasRectTransform);
    DestroyComponent();
}

void AutoSwitchUI::Describe(Fields& fields) {
    fields.Add("delay", delay);
    fields.Add("uiid", uiid);
}

// The wait comes first, so the screen opens `delay` seconds after the start; the whole object goes
// afterwards, not just this component.
Routine AutoSwitchUI::SwitchLater() {
    co_await Seconds(delay);
    UiSystem::SwitchTo(uiid);
    Object().Destroy();
}

void AutoTextString::Describe(Fields& fields) {
    fields.Add("stringID", stringID);
    fields.Add("type", type);
}

void AutoTextString::OnStart() {
    if (auto* text = GetComponent<Ui::Label>()) text->SetText(DataSystem::GetString(stringID, type));
    DestroyComponent();
}

void AutoTextProString::Describe(Fields& fields) {
    AutoTextString::Describe(fields);
    fields.Add("PreferredSize", PreferredSize);
}

void AutoTextProString::OnStart() {
    // The base sets the text first, so that the preferred width below is measured on the new
    // string.
    AutoTextString::OnStart();
    auto* text = GetComponent<Ui::Label>();
    if (text && PreferredSize) text->GetBox().SetSize(Ui::kHorizontal, text->PreferredWidth());
}

Rect SafeAreaUtils::Get() {
    return Rect::FromCorners({}, Screen::Size());
}

void SafeAreaPanel::OnCreate() {
    target = &Ui::Box::Of(Object());
    ApplySafeArea(Screen::Width(), Screen::Height());
}

void SafeAreaPanel::ApplySafeArea(int screenWidth, int screenHeight) const {
    // Also keeps the division below from dividing by zero.
    if (!target || screenWidth <= 0 || screenHeight <= 0) return;
    const Vec2 screen(screenWidth, screenHeight);
    const Rect area = SafeAreaUtils::Get();
    // Anchors are fractions of the screen: an area from (0, 0) to (1080, 1920) on a screen of that
    // size gives (0, 0) to (1, 1).
    target->SetAnchors(area.Min() / screen, area.Max() / screen);
}

void SafeAreaPanel::ReApplyCurrentResolution(Vec2 resolution) const {
    ApplySafeArea(static_cast<int>(resolution.x), static_cast<int>(resolution.y));
}
