#pragma once

#include "engine/base/delegate.hpp"
#include "engine/ui/pointer.hpp"

namespace Engine::Ui {

// Moves its `Content`, which may be scaled, within that object's parent: by dragging, with inertia in real time, and
// by the wheel. An optional `Thumb` shows the visible share within its parent.
class ScrollView : public PointerTarget, public DragHandler, public ScrollHandler {
public:
    Box* Content() const;
    Box* Viewport() const;

    bool Horizontal() const { return axes_[kHorizontal]; }
    bool Vertical() const { return axes_[kVertical]; }
    void SetHorizontal(bool scrolls) { axes_[kHorizontal] = scrolls; }
    void SetVertical(bool scrolls) { axes_[kVertical] = scrolls; }

    // (0, 0) shows the content's bottom left corner and (1, 1) its top right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void StopMovement() { velocity_ = {}; }

    void Describe(Fields& fields) override;
    void OnDeactivate() override;
    void OnLateFrame() override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

private:
    // In the viewport's space.
    Rect ContentRect() const;
    // The move that would bring the content back within its limits.
    Vec2 Correction() const;
    void Move(Vec2 delta);
    void Coast(float seconds);
    void ShowThumb();

    Ref<SceneObject> content_;
    Ref<SceneObject> thumb_;
    std::array<bool, 2> axes_{false, true};
    // Can be pulled past its ends, and springs back.
    bool elastic_ = true;
    // Units for one step of the wheel; 0 leaves the wheel alone.
    float wheelStep_ = 60;

    bool dragging_ = false;
    Vec2 dragged_;
    Vec2 velocity_;
};

}  // namespace Engine::Ui
