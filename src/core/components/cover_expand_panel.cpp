#include "core/components/cover_expand_panel.hpp"

#include "engine/ui/canvas.hpp"

using namespace Engine;

namespace {

const Ui::Box* RootCanvasBox(const SceneObject& object) {
    const Ui::Box* outermost = nullptr;
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) {
        if (const auto* canvas = above->GetComponent<Ui::Canvas>()) outermost = &canvas->GetBox();
    }
    return outermost;
}

}  // namespace

void CoverExpandPanel::OnCreate() {
    target = Ui::Box::Find(Object());
}

void CoverExpandPanel::ExpandPanel(const Ui::Box* canvasRect) const {
    constexpr float kWide = 1920, kTall = 1080;
    if (!canvasRect) canvasRect = RootCanvasBox(Object());
    if (!target || !canvasRect) return;
    const Vec2 canvas = canvasRect->Size();
    target->SetAnchoredPosition(Vec2(0));
    target->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    target->SetSizeDelta({canvas.x, std::max(canvas.y, canvas.x / kWide * kTall)});
}
