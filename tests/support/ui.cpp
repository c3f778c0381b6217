/*
 * Measures laid-out boxes in screen pixels and taps objects at their middle. The rectangles come
 * from a walk down each root canvas.
 */
#include "support/ui.hpp"

#include "engine/ui/canvas.hpp"
#include "support/input.hpp"

namespace Testing {

using namespace Engine;

SceneObject* MakeCanvas() {
    return &SceneObject::Create("Canvas")->AddComponent<Ui::Canvas>()->Object();
}

Vec2 MiddleOf(SceneObject& object) {
    // Applies pending layout first, so that a box changed since the last frame is not measured at
    // its old place.
    Ui::Canvas::UpdateAll();
    return Ui::Box::Of(object).ScreenRect().Center();
}

namespace {

void CollectRects(const SceneObject& object, const std::string& path, std::map<std::string, Rect>& rects) {
    if (const Ui::Box* box = Ui::Box::Find(object)) rects[path] = box->ScreenRect();
    // Inactive children are counted too, so hiding the first child leaves the second one at #1 and
    // its path stays comparable.
    int index = 0;
    for (const SceneObject* child : object.Children()) {
        // Siblings may share a name.
        const std::string below = fmt::format("{}/{}#{}", path, child->Name(), index++);
        if (child->ActiveSelf()) CollectRects(*child, below, rects);
    }
}

}  // namespace

std::map<std::string, Rect> ScreenRects() {
    std::map<std::string, Rect> rects;
    for (const Ui::Canvas* root : Ui::Canvas::Roots()) CollectRects(root->Object(), root->Object().Name(), rects);
    return rects;
}

std::map<std::string, std::pair<Rect, Rect>> LaidOutDifferentlyFromScratch() {
    // With pending changes laid out beforehand, whatever moves below is due to rebuilding from
    // scratch.
    Ui::Canvas::UpdateAll();
    const std::map<std::string, Rect> before = ScreenRects();
    for (Ui::Canvas* root : Ui::Canvas::Roots()) root->GetBox().RebuildLayout();
    std::map<std::string, std::pair<Rect, Rect>> moved;
    for (const auto& [path, rect] : ScreenRects()) {
        const auto found = before.find(path);
        // Compares only boxes found under the same path in both passes; one that appears or
        // vanishes is not reported.
        if (found != before.end() && found->second != rect) moved[path] = {found->second, rect};
    }
    return moved;
}

void TapOn(SceneObject& object) {
    Tap(MiddleOf(object));
}

}  // namespace Testing
