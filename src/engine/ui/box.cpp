/*
 * Works out a UI rectangle within its parent's and keeps it in step with the local position of its
 * object, whichever of the two was changed. Getters go through Refresh, which places a box that is
 * new or has another parent, and takes in a move made from outside. Setters go through Modify,
 * which refreshes, edits, notes what the next layout has to look at and places again. Placing
 * first expands the shorthand, and goes on to the children when the rectangle has changed.
 */
#include "engine/ui/box.hpp"

#include <tuple>

#include "engine/ui/layout.hpp"

namespace Engine::Ui {

// Relies on the order of the enum, which runs in rows of three from the top left. Right is 5, so x
// is 2 * 0.5 = 1 and y is 1 - 1 * 0.5 = 0.5; the division by 3 must stay a whole-number one.
// Stretch, the tenth, has no place in the grid and counts as the middle.
Vec2 PointOf(Anchor anchor) {
    if (anchor == Anchor::Stretch) return Vec2(0.5f);
    const int index = static_cast<int>(anchor);
    return {index % 3 * 0.5f, 1 - index / 3 * 0.5f};
}

Box& Box::Of(SceneObject& object) {
    Box* box = Find(object);
    return box ? *box : *object.AddComponent<Box>();
}

// Box is final, so comparing the exact type finds every box and makes the cast valid.
Box* Box::Find(const SceneObject& object) {
    const ComponentType& type = ComponentType::Of<Box>();
    for (const std::unique_ptr<Component>& component : object.Components()) {
        if (&component->GetComponentType() == &type) return static_cast<Box*>(component.get());
    }
    return nullptr;
}

Box* Box::ParentBox() const {
    for (const SceneObject* above = Object().Parent(); above; above = above->Parent()) {
        if (Box* box = Find(*above)) return box;
    }
    return nullptr;
}

// The refresh has to come first: it takes in a move from outside, so that the edit starts from the
// current position and the placing at the end writes the edited one to the object instead of
// reading the old one back. A change of shape queues a layout, while a mere move only sets a flag.
template <class Edit>
void Box::Modify(Edit edit) {
    Refresh();
    const auto shape = [this] { return std::tuple(*anchorMin_, *anchorMax_, *pivot_, *sizeDelta_, sizing_); };
    const auto before = shape();
    const Vec2 from = position_;
    edit();
    if (shape() != before) {
        MarkChanged();
    } else if (position_ != from) {
        moved_ = true;
    }
    PlaceIn(parentRect_);
}

Vec2 Box::AnchorMin() const {
    Refresh();
    return *anchorMin_;
}

Vec2 Box::AnchorMax() const {
    Refresh();
    return *anchorMax_;
}

void Box::SetAnchorMin(Vec2 anchor) {
    Modify([&] { anchorMin_ = anchor; });
}

void Box::SetAnchorMax(Vec2 anchor) {
    Modify([&] { anchorMax_ = anchor; });
}

void Box::SetAnchors(Vec2 min, Vec2 max) {
    Modify([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

Vec2 Box::Pivot() const {
    Refresh();
    return *pivot_;
}

void Box::SetPivot(Vec2 pivot) {
    Modify([&] { pivot_ = pivot; });
}

Vec2 Box::AnchoredPosition() const {
    Refresh();
    return position_;
}

void Box::SetAnchoredPosition(Vec2 position) {
    Modify([&] { position_ = position; });
}

Vec2 Box::SizeDelta() const {
    Refresh();
    return *sizeDelta_;
}

void Box::SetSizeDelta(Vec2 delta) {
    Modify([&] {
        for (const Axis axis : {kHorizontal, kVertical}) {
            // Where the anchors coincide the delta is the length itself, so a new value ends
            // fitting or stretching on that axis. Where they lie apart it is only a margin, and
            // the sizing stays.
            const bool pinned = (*anchorMin_)[axis] == (*anchorMax_)[axis];
            if (pinned && delta[axis] != (*sizeDelta_)[axis]) sizing_[axis] = Sizing::Fixed;
        }
        sizeDelta_ = delta;
    });
}

Vec2 Box::OffsetMin() const {
    return AnchoredPosition() - SizeDelta() * Pivot();
}

Vec2 Box::OffsetMax() const {
    return OffsetMin() + SizeDelta();
}

// The upper right corner stays. With it at 100 and an offset of 20 the delta is 80, and a pivot of
// 0.5 puts the position at 20 + 40 = 60.
void Box::SetOffsetMin(Vec2 offset) {
    const Vec2 delta = OffsetMax() - offset;
    Modify([&] {
        sizeDelta_ = delta;
        position_ = offset + delta * *pivot_;
    });
}

void Box::SetOffsetMax(Vec2 offset) {
    const Vec2 low = OffsetMin();
    Modify([&] {
        sizeDelta_ = offset - low;
        position_ = low + (offset - low) * *pivot_;
    });
}

// Takes off what the anchors already span: a length of 300 in a parent 800 wide, with anchors at 0
// and 1, needs a delta of -500.
void Box::SetSize(Axis axis, float length) {
    Modify([&] {
        sizing_[axis] = Sizing::Fixed;
        (*sizeDelta_)[axis] = length - parentRect_.Size()[axis] * (*anchorMax_ - *anchorMin_)[axis];
    });
}

void Box::SetSize(Vec2 size) {
    SetSize(kHorizontal, size.x);
    SetSize(kVertical, size.y);
}

void Box::Stretch() {
    Modify([&] {
        anchorMin_ = sizeDelta_ = position_ = Vec2();
        anchorMax_ = Vec2(1);
        sizing_ = {Sizing::Stretch, Sizing::Stretch};
    });
}

const Rect& Box::LocalRect() const {
    Refresh();
    return rect_;
}

std::array<Vec3, 4> Box::WorldCorners() const {
    const Vec2 low = LocalRect().Min(), high = LocalRect().Max();
    const auto corner = [&](float x, float y) { return Object().TransformPoint({x, y, 0}); };
    return {corner(low.x, low.y), corner(low.x, high.y), corner(high.x, high.y), corner(high.x, low.y)};
}

Rect Box::ScreenRect() const {
    const std::array<Vec3, 4> corners = WorldCorners();
    // Starting from a corner, and not from an empty Bounds, keeps the origin out of the result.
    Bounds bounds{corners[0], corners[0]};
    for (const Vec3& corner : corners) bounds.Encapsulate(corner);
    return Rect::FromCorners(Vec2(bounds.min), Vec2(bounds.max));
}

Vec2 Box::ScreenToLocal(Vec2 screenPoint) const {
    Refresh();
    return Vec2(Object().InverseTransformPoint({screenPoint, Object().Position().z}));
}

void Box::RebuildLayout() {
    LayoutPass::Run(*this);
}

Box::~Box() {
    LayoutPass::Unwatch(*this);
}

void Box::OnCreate() {
    Place();
    MarkChanged();
}

void Box::OnActivate() {
    moved_ = true;
    MarkChanged();
}

// Callers may repeat this freely: while queued_ is set, the box is not queued again.
void Box::MarkChanged() const {
    changed_ = true;
    if (!std::exchange(queued_, true)) LayoutPass::Queue(*this);
}

void Box::OnDeactivate() {
    animated = {};
    // The parent may have got a box of its own since this one was placed.
    parentBox_ = ParentBox();
    TellParentOfLeaving();
}

void Box::TellParentOfLeaving() const {
    // Only a parent that reads its children has to count them again.
    if (Box* parent = parentBox_; parent && LayoutPass::ReadsChildren(*parent)) parent->MarkChanged();
}

// The old parent has to be told first, since Place overwrites parentBox_ with the new one.
void Box::OnParentChanged() {
    TellParentOfLeaving();
    MarkChanged();
    Place();
}

// A box that was never placed must not be refreshed here, as that would expand the shorthand
// before the fields below could fill it.
void Box::Describe(Fields& fields) {
    // A copy should start where the object has been moved to.
    if (placed_) Refresh();
    fields.Add("anchor", shorthand_.anchor);
    fields.Add("inset", shorthand_.inset);
    fields.Add("size", shorthand_.size);
    fields.Add("width", shorthand_.width);
    fields.Add("height", shorthand_.height);
    fields.Add("pos", position_);
    fields.Add("pivot", pivot_);
    fields.Add("anchorMin", anchorMin_);
    fields.Add("anchorMax", anchorMax_);
    fields.Add("sizeDelta", sizeDelta_);
    fields.Add("sizing", sizing_);
    fields.Add("min", minSize_);
    fields.Add("max", maxSize_);
    fields.Add("grow", grow_);
    fields.Add("free", free_);
}

// A width or height of its own goes before the common size, and that before what the anchor
// implies.
Length Box::LengthOn(Axis axis) const {
    if (const std::optional<Length>& own = axis == kHorizontal ? shorthand_.width : shorthand_.height) return *own;
    if (shorthand_.size) return shorthand_.size->lengths[axis];

    // Without a length a box stretches along the edge that it is anchored to, and otherwise fits its content.
    const Anchor anchor = shorthand_.anchor.value_or(Anchor::Stretch);
    // For Top the point is (0.5, 1), so the box stretches horizontally and fits vertically. Center
    // has 0.5 on both axes but no edge, hence the exception; Stretch passes on both.
    const bool alongEdge = anchor != Anchor::Center && PointOf(anchor)[axis] == 0.5f;
    return {alongEdge ? Sizing::Stretch : Sizing::Fit};
}

// Does its work once: afterwards all four fields are set and the first line returns. That matters
// because the insets are added to position_, and a second run would add them again. Fields given
// outright win over those derived from the shorthand.
void Box::Expand() const {
    if (anchorMin_ && anchorMax_ && pivot_ && sizeDelta_) return;

    const Vec2 point = PointOf(shorthand_.anchor.value_or(Anchor::Center));
    const Insets inset = shorthand_.inset.value_or(Insets());
    Vec2 min = point, max = point, pivot = pivot_.value_or(point), delta;
    for (const Axis axis : {kHorizontal, kVertical}) {
        const Length length = LengthOn(axis);
        const float low = inset.Low()[axis], high = inset.High()[axis];
        sizing_[axis] = length.sizing;
        if (length.sizing == Sizing::Stretch) {
            min[axis] = 0;
            max[axis] = 1;
            if (!pivot_) pivot[axis] = 0.5f;
            // Insets of 10 and 30 give a delta of -40 and, with a pivot of 0.5, a shift of 10 - 20
            // = -10. In a parent 100 wide the box then reaches from 10 to 70.
            delta[axis] = -(low + high);
            position_[axis] += low + delta[axis] * pivot[axis];
        } else {
            delta[axis] = length.value;
            // The inset counts from the side of the anchor: low at the left or bottom, -high at
            // the right or top, and half their difference in the middle.
            position_[axis] += Lerp(low, -high, point[axis]);
        }
    }
    anchorMin_ = anchorMin_.value_or(min);
    anchorMax_ = anchorMax_.value_or(max);
    sizeDelta_ = sizeDelta_.value_or(delta);
    pivot_ = pivot;
    shorthand_ = {};
}

// Compares the parent object itself, so a box read before OnParentChanged has run is right too.
// Here as well the old parent is told before Place forgets it.
void Box::Refresh() const {
    if (!placed_ || placedUnder_ != Object().Parent()) {
        TellParentOfLeaving();
        MarkChanged();
        Place();
    } else if (Vec2(Object().LocalPosition()) != placedAt_) {
        PlaceIn(parentRect_);
    }
}

// LocalRect refreshes the parent, and so in turn the boxes above it. Without a parent box the
// anchors refer to a default Rect.
void Box::Place() const {
    Box* parent = ParentBox();
    parentBox_ = parent;
    PlaceIn(parent ? parent->LocalRect() : Rect());
}

void Box::PlaceIn(const Rect& parent) const {
    Expand();
    const Vec3 local = Object().LocalPosition();
    const Vec2 span = *anchorMax_ - *anchorMin_;
    // The pivot picks the point between the anchors that the position counts from: with anchors at
    // 0.25 and 0.75, a pivot of 0.5 and a parent from 0 to 200, that is 100.
    const Vec2 reference = parent.Min() + parent.Size() * (*anchorMin_ + span * *pivot_);
    // placedAt_ holds the position last written or taken in, so a difference means that something
    // else moved the object, and position_ follows it. On the first placement the fields win over
    // the object.
    if (placed_ && Vec2(local) != placedAt_) {
        // Moved from outside: a parent that reads the box has to see it, even once this has been taken in.
        moved_ = true;
        placedAt_ = Vec2(local);
        position_ = placedAt_ - reference;
    } else {
        placedAt_ = reference + position_;
        if (Vec2(local) != placedAt_) Object().SetLocalPosition({placedAt_, local.z});
    }

    const Vec2 size = parent.Size() * span + *sizeDelta_;
    // The object's origin is the pivot, so the rectangle starts at minus the pivot's share of the
    // size.
    const Rect rect{-size.x * pivot_->x, -size.y * pivot_->y, size.x, size.y};
    const bool resized = !placed_ || rect != rect_;
    rect_ = rect;
    parentRect_ = parent;
    placedUnder_ = Object().Parent();
    placed_ = true;
    // Children are anchored in the local rectangle, which a mere move leaves as it was, so they
    // are visited only when it differs or is new.
    if (resized) PlaceChildren(Object(), rect_);
}

void Box::PlaceChildren(const SceneObject& object, const Rect& rect) {
    for (const SceneObject* child : object.Children()) {
        if (const Box* box = Find(*child)) {
            box->PlaceIn(rect);
        } else {
            PlaceChildren(*child, rect);
        }
    }
}

// Adds a box to an object that has none, so asking can change the object.
Box& Element::GetBox() const {
    if (!box_) box_ = &Box::Of(Object());
    return *box_;
}

}  // namespace Engine::Ui

namespace Engine {

void FieldCodec<Ui::Insets>::Read(const DataNode& node, Ui::Insets& insets, const ReadContext&) {
    const auto sides = node.IsList() ? ReadAs<std::vector<float>>(node) : std::vector{node.AsFloat()};
    const size_t count = sides.size();
    if (count != 1 && count != 2 && count != 4) node.Fail("expected one, two or four numbers");
    // The remainder repeats a short list: [8, 4] gives left 8, top 4, right 8, bottom 4. Three
    // numbers would wrap round unevenly and are refused above.
    insets = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

DataNode FieldCodec<Ui::Insets>::Write(const Ui::Insets& insets) {
    return FieldCodec<Vec4>::Write({insets.left, insets.top, insets.right, insets.bottom});
}

// The two words are tried first, since anything else is read as a number.
void FieldCodec<Ui::Length>::Read(const DataNode& node, Ui::Length& length, const ReadContext&) {
    if (node.AsText() == "fit") {
        length = {Ui::Sizing::Fit};
    } else if (node.AsText() == "stretch") {
        length = {Ui::Sizing::Stretch};
    } else {
        length = {Ui::Sizing::Fixed, node.AsFloat()};
    }
}

DataNode FieldCodec<Ui::Length>::Write(const Ui::Length& length) {
    if (length.sizing == Ui::Sizing::Fixed) return FieldCodec<float>::Write(length.value);
    return DataNode::Text(length.sizing == Ui::Sizing::Fit ? "fit" : "stretch");
}

void FieldCodec<Ui::Extent>::Read(const DataNode& node, Ui::Extent& extent, const ReadContext&) {
    if (node.IsList()) {
        extent.lengths = ReadAs<std::array<Ui::Length, 2>>(node);
    } else {
        extent.lengths.fill(ReadAs<Ui::Length>(node));
    }
}

// Writes both lengths even if one was read for the two.
DataNode FieldCodec<Ui::Extent>::Write(const Ui::Extent& extent) {
    return FieldCodec<std::array<Ui::Length, 2>>::Write(extent.lengths);
}

}  // namespace Engine
