/*
 * Keeps the list of active canvases and scales each root so that its reference size fits the
 * window. Once per update the roots are fitted first and the changed boxes laid out after, because
 * fitting can change the sizes that the layout starts from.
 */
#include "engine/ui/canvas.hpp"

#include "engine/render/display.hpp"
#include "engine/ui/layout.hpp"

namespace Engine::Ui {
namespace {

// Plain pointers, in order of activation; OnDeactivate has to take each one out again.
std::vector<Canvas*> activeCanvases;

Canvas* CanvasAround(const Canvas& canvas) {
    const SceneObject* parent = canvas.Object().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

std::vector<Canvas*> Canvas::Roots() {
    // Filters a copy, so the list itself keeps the nested canvases.
    std::vector<Canvas*> roots = activeCanvases;
    std::erase_if(roots, [](const Canvas* canvas) { return !canvas->IsRoot(); });
    return roots;
}

void Canvas::UpdateAll() {
    for (Canvas* root : Roots()) root->FitToScreen();
    LayoutPass::RunChanged();
}

bool Canvas::IsRoot() const {
    return !CanvasAround(*this);
}

int Canvas::SortingOrder() const {
    if (order_) return *order_;
    const Canvas* around = CanvasAround(*this);
    return around ? around->SortingOrder() : 0;
}

// A screen of 2560 by 1080 against 1280 by 720 gives ratios of 2 and 1.5. Without a match the
// smaller counts, so the whole reference size fits; a match of 0 gives 2, and 1 gives 1.5. The
// lower bounds of 1 keep the scale above zero, which FitToScreen divides by.
float Canvas::ScaleFactor() const {
    if (const Canvas* around = CanvasAround(*this)) return around->ScaleFactor();
    const Vec2 ratio = Vec2(glm::max(Screen::Size(), 1)) / glm::max(referenceSize_, 1.0f);
    return match_ ? std::pow(ratio.x, 1 - *match_) * std::pow(ratio.y, *match_) : std::min(ratio.x, ratio.y);
}

void Canvas::FitToScreen() {
    const Vec2 screen = Screen::Size();
    const float scale = ScaleFactor();
    if (Object().LocalScale() != Vec3(scale)) Object().SetLocalScale(Vec3(scale));
    // The size is in units, inside the canvas's own scale, but the position below is in pixels,
    // outside it. Screen times pivot puts the lower left corner at the origin.
    GetBox().SetSize(screen / scale);
    GetBox().SetAnchoredPosition(screen * GetBox().Pivot());
}

void Canvas::Describe(Fields& fields) {
    fields.Add("order", order_);
    fields.Add("reference", referenceSize_);
    fields.Add("match", match_);
    fields.Add("hiddenLayers", hiddenLayers_);
}

void Canvas::OnActivate() {
    activeCanvases.push_back(this);
    GetBox().parts.canvas = this;
    if (IsRoot()) FitToScreen();
}

void Canvas::OnDeactivate() {
    std::erase(activeCanvases, this);
    GetBox().parts.canvas = nullptr;
}

void Group::Describe(Fields& fields) {
    fields.Add("alpha", alpha_);
    fields.Add("interactable", interactable_);
    fields.Add("blocks", blocks_);
}

}  // namespace Engine::Ui
