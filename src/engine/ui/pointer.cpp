/*
 * Finds out what lies under a point of the screen and which texts and controls can be seen and
 * tapped. Both work on a display list collected anew for each call, searched from its end because
 * later items are drawn over earlier ones. ListVisibleNodes uses the same search as HitTest, so
 * its answer about tapping agrees with where a pointer would land.
 */
#include "engine/ui/pointer.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/dev_gui.hpp"
#include "engine/ui/display_list.hpp"
#include "engine/ui/graphics/label.hpp"

namespace Engine::Ui {
namespace {

bool Takes(const DisplayItem& item, Vec2 point) {
    if (!item.box || !item.takesPointer || !item.clip.Contains(point)) return false;
    // The box's rectangle is in its own space, so the point is brought there, which also suits a
    // rotated box.
    const Vec2 local = item.toScreen.Invert(point);
    if (!item.box->LocalRect().Contains(local)) return false;

    const Box::Parts& parts = item.box->parts;
    // A graphic that blocks the pointer decides alone: a point that it does not cover misses the
    // control on the same box too.
    if (parts.graphic && parts.graphic->BlocksPointer()) return parts.graphic->Covers(local);
    return parts.target && parts.target->TakesPointer();
}

SceneObject* Topmost(const std::vector<DisplayItem>& items, Vec2 point) {
    const auto found = std::find_if(items.rbegin(), items.rend(), [&](const auto& item) { return Takes(item, point); });
    return found == items.rend() ? nullptr : &found->box->Object();
}

bool TakesInput(const SceneObject& object) {
    // A pointer target decides for its object, so a control that is switched off takes nothing
    // even if the object has other handlers.
    if (const auto* target = object.GetComponent<PointerTarget>()) {
        return target->IsActiveAndEnabled() && target->TakesPointer();
    }
    return object.GetComponent<PressHandler>() || object.GetComponent<DragHandler>();
}

const SceneObject* NearestTakingInput(const SceneObject* object) {
    while (object && !TakesInput(*object)) object = object->Parent();
    return object;
}

bool IsTappable(const SceneObject& object, const SceneObject* hit) {
    const SceneObject* taker = NearestTakingInput(&object);
    // Compares the takers, not the objects, so that a text on a button counts as tappable when the
    // button's background is hit. Without a taker, two nulls would match.
    if (!taker || NearestTakingInput(hit) != taker) return false;
    const Control* control = taker->GetComponent<Control>();
    return !control || control->CanBePressed();
}

// Leaves out the canvases, which are the root and its layers.
std::string PathBelowCanvas(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return !parent || parent->GetComponent<Canvas>() ? object.Name() : PathBelowCanvas(*parent) + "/" + object.Name();
}

}  // namespace

SceneObject* HitTest(Vec2 screenPoint) {
    std::vector<DisplayItem> items;
    CollectDisplayList(items);
    return Topmost(items, screenPoint);
}

bool IsOverUi(Vec2 screenPoint) {
    return DevGui::Covers(screenPoint) || HitTest(screenPoint);
}

std::vector<VisibleNode> ListVisibleNodes() {
    std::vector<DisplayItem> items;
    CollectDisplayList(items);
    std::vector<VisibleNode> nodes;
    for (const DisplayItem& item : items) {
        if (!item.box) continue;
        const SceneObject& object = item.box->Object();
        const auto* label = dynamic_cast<const Label*>(item.box->parts.graphic);
        // Fully transparent text counts as no text.
        const std::string text = label && label->GetColor().a > 0 ? label->Text() : "";
        const Rect rect = Intersection(item.toScreen.Apply(item.box->LocalRect()), item.clip);
        // Items clipped away entirely are left out, as are those with neither text nor input.
        if (rect.width <= 0 || rect.height <= 0 || (text.empty() && !TakesInput(object))) continue;
        nodes.push_back({PathBelowCanvas(object), rect, text, IsTappable(object, Topmost(items, rect.Center()))});
    }
    return nodes;
}

}  // namespace Engine::Ui
