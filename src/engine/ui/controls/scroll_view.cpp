/*
 * Moves content inside its parent box by drag, wheel and inertia, and keeps it within its limits.
 * Input handlers move the content at once, while OnLateFrame turns the distance dragged into a
 * speed, coasts after release, springs back and then updates the thumb. Correction is the shared
 * rule for the limits: it gives the move back to a valid place, and callers apply all or part of
 * it.
 */
#include "engine/ui/controls/scroll_view.hpp"

#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"

namespace Engine::Ui {
namespace {

// The share of its speed that coasting content has left after a second.
constexpr float kSpeedKept = 0.05f;
// In units a second.
constexpr float kSlowestSpeed = 10;
// Rates, per second, at which content springs back and the speed follows the finger.
constexpr float kSpringRate = 14;
constexpr float kSpeedRate = 20;
// Past its end, content follows the finger by this share.
constexpr float kPullShare = 0.35f;
constexpr float kShortestThumb = 0.08f;
constexpr float kCloseEnough = 0.1f;

// The share of a gap to close in this time. It does not depend on the frame rate: two half steps
// close as much as one whole step. A rate of 14 over 1/60 second gives about 0.21.
float Approach(float rate, float seconds) {
    return 1 - std::exp(-rate * seconds);
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
    fields.Require("Content", content_);
    fields.Add("Thumb", thumb_);
    fields.Add("horizontal", axes_[kHorizontal]);
    fields.Add("vertical", axes_[kVertical]);
    fields.Add("elastic", elastic_);
    fields.Add("wheelStep", wheelStep_);
}

Box* ScrollView::Content() const {
    return content_ ? &Box::Of(*content_) : nullptr;
}

Box* ScrollView::Viewport() const {
    return content_ && content_->Parent() ? &Box::Of(*content_->Parent()) : nullptr;
}

Rect ScrollView::ContentRect() const {
    const Rect& rect = Content()->LocalRect();
    const Vec2 position = content_->LocalPosition(), scale = content_->LocalScale();
    return Rect::FromCorners(position + rect.Min() * scale, position + rect.Max() * scale);
}

Vec2 ScrollView::Correction() const {
    const Rect content = ContentRect(), view = Viewport()->LocalRect();
    const Vec2 spare = view.Size() - content.Size(), offset = content.Min() - view.Min();
    // With both axes off the content is being zoomed, and should still stay in view.
    const bool locked = !Horizontal() && !Vertical();
    Vec2 correction;
    for (const Axis axis : {kHorizontal, kVertical}) {
        // Content smaller than the view rests by its pivot: with 100 to spare, a pivot of 1 puts
        // it at the far end. Larger content must cover the view: for 500 in a view of 200 the
        // offset stays between -300 and 0, so an offset of 40 is corrected by -40.
        const float resting =
            spare[axis] >= 0 ? spare[axis] * Content()->Pivot()[axis] : Clamp(offset[axis], spare[axis], 0.0f);
        if (axes_[axis] || locked) correction[axis] = resting - offset[axis];
    }
    return correction;
}

void ScrollView::Move(Vec2 delta) {
    if (delta != Vec2()) Content()->SetAnchoredPosition(Content()->AnchoredPosition() + delta);
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!Viewport()) return {};
    const Rect content = ContentRect(), view = Viewport()->LocalRect();
    const Vec2 range = glm::max(content.Size() - view.Size(), 0.0f), offset = view.Min() - content.Min();
    return {InverseLerp(0, range.x, offset.x), InverseLerp(0, range.y, offset.y)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!Viewport()) return;
    const Rect content = ContentRect(), view = Viewport()->LocalRect();
    // For a view from 0 to 200 and content of 500 starting at -100, a position of 0.5 asks for a
    // start of -150, so the move is -50.
    const Vec2 delta = view.Min() - (content.Size() - view.Size()) * position - content.Min();
    Move(delta * Vec2(Horizontal(), Vertical()));
    // Brings back positions outside 0 to 1, and content that is smaller than the view.
    Move(Correction());
    StopMovement();
}

void ScrollView::OnDeactivate() {
    PointerTarget::OnDeactivate();
    // A drag left open would hold off coasting and springing back after the next activation.
    dragging_ = false;
    StopMovement();
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    dragging_ = event.button == PointerButton::Left && Viewport();
    dragged_ = {};
    StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !Viewport()) return;
    const Box& view = *Viewport();
    // Converting both ends and subtracting turns the screen movement into the view's own units,
    // whatever its scale.
    Vec2 delta = view.ScreenToLocal(event.position) - view.ScreenToLocal(event.position - event.delta);
    delta *= Vec2(Horizontal(), Vertical());
    const Vec2 correction = Correction();
    for (const Axis axis : {kHorizontal, kVertical}) {
        // Opposite signs mean the finger pulls further out. At a correction of -40, a delta of 10
        // counts as 3.5, while -10 counts in full.
        if (correction[axis] * delta[axis] < 0) delta[axis] *= kPullShare;
    }
    Move(delta);
    if (!elastic_) Move(Correction());
    // Several drag events can fall in one frame; OnLateFrame takes their sum and clears it.
    dragged_ += delta;
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (wheelStep_ == 0 || !Viewport() || !(Horizontal() || Vertical())) return;
    const float step = event.scroll.y * wheelStep_;
    Move(Vertical() ? Vec2(0, -step) : Vec2(step, 0));
    // The wheel stops at the limits even when the view is elastic.
    Move(Correction());
    StopMovement();
}

void ScrollView::OnLateFrame() {
    if (!Viewport()) return;
    const float seconds = Time::UnscaledDelta();
    if (dragging_ && seconds > 0) {
        // A finger that rests before letting go adds zero distance, so the speed fades and the
        // content is not flung. The test for seconds above keeps a frame of no length from
        // dividing by zero.
        velocity_ = Lerp(velocity_, std::exchange(dragged_, {}) / seconds, Approach(kSpeedRate, seconds));
    }
    // An elastic view must not spring back against the finger, but an inelastic one is held to its
    // limits during a drag as well.
    if (!dragging_ || !elastic_) Coast(seconds);
    ShowThumb();
}

void ScrollView::Coast(float seconds) {
    if (!dragging_) {
        // The power makes the loss independent of the frame rate: 1000 units a second become 50
        // after one second. An axis that has been switched off loses its speed at once.
        velocity_ *= Vec2(Horizontal(), Vertical()) * std::pow(kSpeedKept, seconds);
        if (glm::length(velocity_) < kSlowestSpeed) StopMovement();
        Move(velocity_ * seconds);
    }
    Vec2 correction = Correction();
    const float spring = Approach(kSpringRate, seconds);
    for (const Axis axis : {kHorizontal, kVertical}) {
        if (correction[axis] == 0) continue;
        // Past a limit the speed is damped as well, or it would keep carrying the content
        // outwards. Without elasticity it drops to zero and the whole correction is applied.
        velocity_[axis] *= elastic_ ? (1 - spring) * (1 - spring) : 0;
        // The spring closes only a share of the gap each frame and would never quite arrive, so a
        // small remainder is closed in one step.
        if (elastic_ && std::abs(correction[axis]) > kCloseEnough) correction[axis] *= spring;
    }
    Move(correction);
}

void ScrollView::ShowThumb() {
    if (!thumb_) return;
    const Axis axis = Vertical() ? kVertical : kHorizontal;
    const float content = ContentRect().Size()[axis], view = Viewport()->Size()[axis];
    const bool scrolls = content > view + kCloseEnough && view > 0;
    thumb_->SetActive(scrolls);
    if (!scrolls) return;

    const float share = std::max(view / content, kShortestThumb);
    Vec2 min, max(1);
    // Anchors are shares of the thumb's parent. A view of 250 on content of 1000 gives a share of
    // 0.25, so position 1 spans 0.75 to 1; scaling by the remaining 0.75 keeps the thumb inside.
    min[axis] = NormalizedPosition()[axis] * (1 - share);
    max[axis] = min[axis] + share;
    Box::Of(*thumb_).SetAnchors(min, max);
}

}  // namespace Engine::Ui
