/*
 * Moves a strip of equal pages so that it comes to rest on a whole one. The buttons, the end of a
 * drag and the setters choose a page in targetIndex, and the SnapRect routine moves the strip
 * toward it, one step a frame. Positions and indices convert through the size of baseRect, which
 * CountItems reads, so that must run before any conversion. ScrollCellItem holds a cell's widget
 * and hides it when the cell is returned or refilled.
 */
#include "ui/paged_scroll.hpp"

#include <cmath>

#include "engine/io/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "ui/framework/widget_animation_controller.hpp"

using Engine::Vec2;

namespace {

constexpr float kGlideStep = 0.1f;

}  // namespace

void ScrollCellItem::SetContent(Velora::UI::WidgetAnimationController* widget) {
    ScrollCellReturn();
    mContent = widget;
}

void ScrollCellItem::ScrollCellReturn() {
    if (Velora::UI::WidgetAnimationController* widget = mContent) {
        // Cleared before Hide, so that a call coming back here during it finds nothing to hide
        // again.
        mContent = nullptr;
        widget->Hide();
    }
}

bool ScrollCellItem::OnNamedMessage(std::string_view name, const std::any&) {
    if (name != "ScrollCellReturn") return false;
    ScrollCellReturn();
    return true;
}

void PagedScrollController::Describe(Engine::Fields& fields) {
    fields.Add("scrollTransformRect", scrollTransformRect);
    fields.Add("baseRect", baseRect);
    fields.Add("backButton", backButton);
    fields.Add("nextButton", nextButton);
    fields.Add("duration", duration);
    fields.Add("curve", curve);
    fields.Add("scrollRect", scrollRect);
    fields.Add("mAxis", mAxis);
    fields.Add("mDirection", mDirection);
}

void PagedScrollController::OnStart() {
    if (!scrollRect) scrollRect = GetComponent<Engine::Ui::ScrollView>();
    CountItems();
    if (scrollTransformRect) scrollTransformRect->SetAnchoredPosition(GetPositionFromIndex(0));
    if (backButton) backButton->Clicked() += {this, &PagedScrollController::OnBackCliked};
    if (nextButton) nextButton->Clicked() += {this, &PagedScrollController::OnNextClicked};
}

void PagedScrollController::CountItems() {
    // This is the last index, not a count: five children give 4, and an empty strip gives -1.
    itemCount = scrollTransformRect ? scrollTransformRect->Object().ChildCount() - 1 : -1;
    if (baseRect) baseRectSize = baseRect->Size();
}

Vec2 PagedScrollController::GetPositionFromIndex(int index) const {
    Vec2 position(0);
    position[Axis()] = baseRectSize[Axis()] * float(index) * float(static_cast<int>(mDirection));
    return position;
}

float PagedScrollController::GetOffset() const {
    const float page = baseRectSize[Axis()];
    // While the page has no size an index cannot be worked out, and the strip counts as being on
    // the first page.
    if (!scrollTransformRect || page == 0) return 0;
    return scrollTransformRect->AnchoredPosition()[Axis()] / page;
}

int PagedScrollController::GetCurrentPositionIndex() const {
    const float offset = GetOffset();
    // With itemCount at -1 the upper bound would fall below the lower one, which std::clamp does
    // not allow.
    const float last = float(std::max(itemCount, 0));
    switch (mDirection) {
        case eDirection::Backwards:
            // With pages of 400 and the strip at -900 the offset is -2.25, which turns into 2.25
            // and rounds to page 2.
            return int(std::round(std::clamp(-offset, 0.0f, last)));
        case eDirection::Normal:
            return int(std::round(std::clamp(offset, 0.0f, last)));
    }
    return int(std::round(offset));
}

void PagedScrollController::OnNextClicked() {
    if (!scrollTransformRect) return;
    // Counted from where the strip is now, not from targetIndex: a click at page 1.3 on the way to
    // page 2 aims at 2 again.
    const int current = GetCurrentPositionIndex();
    if (current + 1 >= scrollTransformRect->Object().ChildCount()) return;
    StopGlide();
    SetPositionFromIndex(current + 1, true);
}

void PagedScrollController::OnBackCliked() {
    const int current = GetCurrentPositionIndex();
    if (current - 1 < 0) return;
    StopGlide();
    SetPositionFromIndex(current - 1, true);
}

void PagedScrollController::SetPositionFromIndex(int index, bool animate) {
    // Stored even for a jump, since a glide still running reads it at each step and would pull
    // back to the old page.
    targetIndex = index;
    if (animate) {
        Glide();
    } else if (scrollTransformRect) {
        scrollTransformRect->SetAnchoredPosition(GetPositionFromIndex(index));
    }
}

void PagedScrollController::SetInitPosition(int index) {
    targetIndex = index;
    Glide();
}

void PagedScrollController::AddItem(Engine::SceneObject* item) {
    if (!item || !scrollTransformRect) return;
    item->SetParent(&scrollTransformRect->Object(), Engine::Keep::Local);
    item->SetLocalScale(Engine::Vec3(1));
    item->SetLocalPosition(Engine::Vec3(0));
    CountItems();
}

void PagedScrollController::OnDragEnd(const Engine::Ui::PointerEvent&) {
    targetIndex = GetCurrentPositionIndex();
    Glide();
}

void PagedScrollController::StopGlide() {
    glide.Stop();
}

void PagedScrollController::Glide() {
    // Two routines at once would both write the strip's position.
    StopGlide();
    glide = StartRoutine(SnapRect());
}

Engine::Routine PagedScrollController::SnapRect() {
    // Each step closes a growing share of what is left: ten steps, t = 0, 0.1, ..., 0.9.
    for (float t = 0; t < 1; t += kGlideStep) {
        if (!scrollTransformRect) co_return;
        // The list's own coasting would pull the other way.
        if (scrollRect) scrollRect->StopMovement();
        const float target = GetPositionFromIndex(targetIndex)[Axis()];
        Vec2 position(0);
        // The share is taken from the present position, not from where the glide began: from 0
        // toward 400, two shares of 0.5 give 200 and then 300.
        position[Axis()] = std::lerp(scrollTransformRect->AnchoredPosition()[Axis()], target, curve.Evaluate(t));
        scrollTransformRect->SetAnchoredPosition(position);
        co_await Engine::EndOfFrame();
    }
}
