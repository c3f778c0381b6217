/*
 * Sizes a box to cover a canvas, finding the box on creation and fitting it at start or on
 * request.
 */
#include "core/components/cover_expand_panel.hpp"

#include "engine/ui/box.hpp"
#include "ui/ui_system.hpp"

using namespace Engine;

void CoverExpandPanel::OnCreate() {
    target = Ui::Box::Find(Object());
}

void CoverExpandPanel::ExpandPanel(const Ui::Box* canvasRect) const {
    constexpr float kWide = 1920, kTall = 1080;
    if (!canvasRect) canvasRect = Orv::UiSystem::GetCanvasRectTransform();
    if (!target || !canvasRect) return;
    const Vec2 canvas = canvasRect->Size();
    target->SetAnchoredPosition(Vec2(0));
    target->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    // A canvas of 2400 by 1080 gives a height of 1350, which overhangs it; one of 1440 by 1080
    // asks for just 810 and keeps 1080.
    target->SetSizeDelta({canvas.x, std::max(canvas.y, canvas.x / kWide * kTall)});
}
