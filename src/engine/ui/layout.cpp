/*
 * Sizes and places the boxes of a tree, either from a given root or just where something changed.
 * RunChanged turns the queued and the moved boxes into the outermost regions that they affect and
 * calls Run on those. Run goes down the tree once per axis: a box settles its own length, then its
 * layout places the children, then the children are visited. Lengths come from the opposite
 * direction, as Wanted asks the content and so climbs up from the deepest boxes. Layouts hand
 * their results to Put, and the queue, the watch list and the running count are shared through
 * Tracked.
 */
#include "engine/ui/layout.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/graphic.hpp"

namespace Engine::Ui {
namespace {

// The boxes that the next layout has to look at. Kept to the end, as boxes are destroyed as late as that.
struct Tracking {
    // References, as a box may be gone by the time the queue is read.
    std::vector<Ref<Box>> queued;
    // Plain pointers, each at the place that its box holds in watchIndex_, so a box has to be
    // taken out with Unwatch before it goes.
    std::vector<Box*> watched;
    // The active layouts, whose children may be put in another order without any of them changing.
    std::vector<Layout*> layouts;
    // How many layouts are running now.
    int running = 0;
};

Tracking& Tracked() {
    static auto* tracking = new Tracking;
    return *tracking;
}

// Under a component, Tracked names the component's base.
std::vector<Layout*>& ActiveLayouts() {
    return Tracked().layouts;
}

// How far along an axis, from the left or the top, content of that alignment sits.
float Bias(Anchor align, Axis axis) {
    // PointOf counts y from the bottom, so it is turned over here: the top gives 0 and the bottom
    // 1.
    return axis == kHorizontal ? PointOf(align).x : 1 - PointOf(align).y;
}

}  // namespace

void LayoutPass::Run(Box& root) {
    const SceneObject* parent = root.Object().Parent();
    const Box* parentBox = parent ? Box::Find(*parent) : nullptr;
    // While this is above zero, Put does not report its placements as new changes. A count also
    // holds for a run inside another.
    ++Tracked().running;
    for (const Axis axis : {kHorizontal, kVertical}) Visit(root.Object(), axis, parentBox && parentBox->parts.layout);
    --Tracked().running;
}

void LayoutPass::RunChanged() {
    Tracking& tracking = Tracked();
    for (Layout* layout : tracking.layouts) {
        if (layout->Reordered()) layout->GetBox().RequestLayout();
    }
    std::vector<Box*> regions;
    // The queue is emptied before the loop, so a box queued meanwhile lands in the new list and
    // waits for the next call instead of growing the one being read.
    for (const Ref<Box>& queued : std::exchange(tracking.queued, {})) {
        Box* box = queued;
        if (!box) continue;
        // Cleared for a hidden box too. Its changed_ stays set, however, because the test below
        // stops at the hidden state before it reaches the exchange.
        box->queued_ = false;
        // One that is hidden now is queued again when it is shown.
        if (!box->Object().ActiveInHierarchy() || !std::exchange(box->changed_, false)) continue;
        box->Refresh();
        regions.push_back(&RegionAround(*box));
    }
    for (Box* box : tracking.watched) {
        if (!box->Object().ActiveInHierarchy()) continue;
        // The exchange stands first so that the flag is cleared whatever the position says. The
        // comparison finds a position that was changed without the flag.
        const bool moved = std::exchange(box->moved_, false) || Vec2(box->Object().LocalPosition()) != box->placedAt_;
        if (!moved) continue;
        box->Refresh();
        // A shift alters what the parent measures, not the box itself, so the search for the
        // region starts at the parent.
        if (Box* parent = box->ParentBox()) regions.push_back(&RegionAround(*parent));
    }

    for (Box* region : regions) region->regionMark_ = true;
    // A region inside another is laid out with it, and one outside the canvases is not laid out.
    const auto shown = [](const Box* region) {
        bool onCanvas = region->parts.canvas != nullptr;
        for (const Box* above = region->ParentBox(); above; above = above->ParentBox()) {
            if (above->regionMark_) return false;
            onCanvas |= above->parts.canvas != nullptr;
        }
        return onCanvas;
    };
    // If A, B inside A, and A again were collected, B drops out because A above it is marked, and
    // the second A because it is already here. One layout of A remains.
    std::vector<Box*> outer;
    for (Box* region : regions) {
        if (shown(region) && std::ranges::find(outer, region) == outer.end()) outer.push_back(region);
    }
    // The marks are cleared before any layout runs, as they mean something only for the selection
    // above.
    for (Box* region : regions) region->regionMark_ = false;
    for (Box* region : outer) {
        Run(*region);
        const Box* parent = region->ParentBox();
        // Sizing or layouts may have changed which boxes are read by their parents, so the watch
        // list is renewed for the whole region.
        WatchMeasured(region->Object(), parent && !region->free_ && ReadsChildren(*parent));
    }
}

void LayoutPass::Queue(const Box& box) {
    Tracked().queued.emplace_back(const_cast<Box*>(&box));
}

// The last entry fills the gap, which avoids shifting the rest but does not keep their order:
// removing A from A, B, C leaves C, B.
void LayoutPass::Unwatch(Box& box) {
    if (box.watchIndex_ < 0) return;
    std::vector<Box*>& watched = Tracked().watched;
    Box* last = watched.back();
    watched[box.watchIndex_] = last;
    last->watchIndex_ = box.watchIndex_;
    watched.pop_back();
    // This has to come last, as the box may itself be the last entry, whose index was just
    // written.
    box.watchIndex_ = -1;
}

// Going down, `measured` changes its meaning at each box: first whether this box is read from
// above, then whether it reads its own children. An object without a box passes the value on as it
// is.
void LayoutPass::WatchMeasured(const SceneObject& object, bool measured) {
    if (Box* box = Box::Find(object)) {
        measured &= !box->free_;
        if (!measured) {
            Unwatch(*box);
        } else if (box->watchIndex_ < 0) {
            std::vector<Box*>& watched = Tracked().watched;
            box->watchIndex_ = static_cast<int>(watched.size());
            watched.push_back(box);
        }
        measured = Reads(*box, measured);
    }
    // Inactive children are not visited and keep the entries they had, which RunChanged passes
    // over while they are hidden.
    for (const SceneObject* child : object.Children()) {
        if (child->ActiveSelf()) WatchMeasured(*child, measured);
    }
}

// Climbs as long as the parent's result depends on the box. For a text in a row on a panel of
// fixed size without a layout, the row is the region, since the panel does not read its children.
Box& LayoutPass::RegionAround(Box& box) {
    Box* region = &box;
    // A root canvas has nothing around it to lay out.
    const auto atRoot = [](const Box* box) { return box->parts.canvas && box->parts.canvas->IsRoot(); };
    for (Box* parent = region->ParentBox(); parent && !region->free_ && !atRoot(region) && ReadsChildren(*parent);
         parent = region->ParentBox()) {
        region = parent;
    }
    return *region;
}

bool LayoutPass::ReadsChildren(const Box& box) {
    const Box* parent = box.ParentBox();
    // The question goes up the tree first, because a stretched box without a layout reads its
    // children only if it is measured itself.
    return Reads(box, parent && !box.free_ && ReadsChildren(*parent));
}

bool LayoutPass::Reads(const Box& box, bool measured) {
    box.Refresh();
    if (box.parts.layout || std::ranges::count(box.sizing_, Sizing::Fit) > 0) return true;
    // Whatever measures a box of its own size on both axes takes that size.
    return measured && box.sizing_ != std::array{Sizing::Fixed, Sizing::Fixed};
}

// Works from the top down, so that a box has its final length on the axis before its children are
// placed in it. Below an object without a box, the children count as outside any layout.
void LayoutPass::Visit(SceneObject& object, Axis axis, bool inLayout) {
    Box* box = Box::Find(object);
    if (box) {
        box->Refresh();
        // Inside a layout, a box that is not free gets its length from Put, so it must not set its
        // own here.
        if (box->sizing_[axis] == Sizing::Fit && (!inLayout || box->free_)) {
            (*box->sizeDelta_)[axis] = Wanted(*box, axis);
            // Brings rect_ up to date, which the layout below needs to know its room.
            box->PlaceIn(box->parentRect_);
        }
        if (box->parts.layout) box->parts.layout->Arrange(axis);
    }
    for (SceneObject* child : object.Children()) {
        if (child->ActiveSelf()) Visit(*child, axis, box && box->parts.layout);
    }
}

// A fixed box answers with its present size, neither rounded nor limited. Otherwise the limits are
// applied after rounding up, so they hold exactly: content of 40.2 gives 41, or 30 with a maximum
// of 30.
float LayoutPass::Wanted(Box& box, Axis axis) {
    box.Refresh();
    if (box.sizing_[axis] == Sizing::Fixed) return box.rect_.Size()[axis];
    return Limited(box, axis, std::ceil(ContentLength(box, axis)));
}

Sizing LayoutPass::SizingOf(const Box& box, Axis axis) {
    box.Refresh();
    return box.sizing_[axis];
}

float LayoutPass::Limited(const Box& box, Axis axis, float length) {
    return Clamp(length, box.minSize_[axis], box.maxSize_[axis]);
}

// A layout answers alone. Without one, the length is the greatest of the graphic and the children,
// which may overlap. Through Wanted this goes down until it meets fixed boxes or ends.
float LayoutPass::ContentLength(Box& box, Axis axis) {
    if (box.parts.layout) return box.parts.layout->Measure(axis);

    float length = box.parts.graphic ? box.parts.graphic->PreferredLength(axis) : 0;
    for (const SceneObject* object : box.Object().Children()) {
        Box* child = object->ActiveSelf() ? Box::Find(*object) : nullptr;
        if (!child || child->free_) continue;
        const float wanted = Wanted(*child, axis);
        const bool stretches = child->sizing_[axis] == Sizing::Stretch;
        // The size delta of a stretched child is its length less the parent's. With -20, a child
        // that wants 100 needs a parent of 120. Any other child needs its own length and its
        // distance from the anchor.
        const float margin = stretches ? -(*child->sizeDelta_)[axis] : std::abs(child->position_[axis]);
        length = std::max(length, wanted + margin);
    }
    return length;
}

std::vector<Box*> LayoutPass::Members(const SceneObject& parent) {
    std::vector<Box*> members;
    members.reserve(parent.Children().size());
    for (SceneObject* child : parent.Children()) {
        // A destroyed object can still be among the children, and must not take up a place.
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        Box& box = Box::Of(*child);
        box.Refresh();
        if (!box.free_) members.push_back(&box);
    }
    return members;
}

// Ties the box to the parent's left or top edge, with both anchors equal so that the size delta is
// the length itself.
void LayoutPass::Put(Box& box, Axis axis, float start, float length) {
    box.Refresh();
    const float pivot = (*box.pivot_)[axis];
    (*box.anchorMin_)[axis] = (*box.anchorMax_)[axis] = axis == kHorizontal ? 0 : 1;
    (*box.sizeDelta_)[axis] = length;
    // The position is that of the pivot, and y points up. A start of 10, a length of 40 and a
    // pivot of 0.5 give 30 across and -30 down.
    box.position_[axis] = axis == kHorizontal ? start + length * pivot : -start - length * (1 - pivot);
    const Rect before = box.rect_;
    const Vec2 from = box.placedAt_;
    box.PlaceIn(box.parentRect_);
    // A control that places boxes itself does so between layouts, which have to take it in.
    if (Tracked().running > 0) return;
    // A new rectangle concerns the box's own content, while a mere shift is left for RunChanged to
    // take up with the parent.
    if (box.rect_ != before) {
        box.MarkChanged();
    } else if (box.placedAt_ != from) {
        box.moved_ = true;
    }
}

void Layout::OnActivate() {
    GetBox().parts.layout = this;
    GetBox().RequestLayout();
    ActiveLayouts().push_back(this);
    // Records the present children, so that the next RunChanged does not take them for a new
    // order. The answer itself is not needed.
    Reordered();
}

void Layout::OnDeactivate() {
    GetBox().parts.layout = nullptr;
    GetBox().RequestLayout();
    std::erase(ActiveLayouts(), this);
}

// Asking also stores the new order, so a change is reported once. The stored pointers are compared
// but never followed.
bool Layout::Reordered() {
    const Siblings& children = Object().Children();
    if (children == order_) return false;
    order_ = children;
    return true;
}

void Layout::Describe(Fields& fields) {
    fields.Add("padding", padding_);
    fields.Add("align", align_);
}

// With a room of 200, a length of 50, a left padding of 10 and centred content, this gives 10 +
// 150 * 0.5 = 85. Content longer than the room sticks out on the side away from its alignment, or
// on both if centred.
float Layout::StartOf(Axis axis, float length) const {
    return (axis == kHorizontal ? padding_.left : padding_.top) + (Room(axis) - length) * Bias(align_, axis);
}

void Stack::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Add("gap", gap_);
}

float Stack::Measure(Axis axis) const {
    const std::vector<Box*> members = LayoutPass::Members(Object());
    float length = 0;
    for (Box* member : members) {
        const float wanted = LayoutPass::Wanted(*member, axis);
        length = axis == direction_ ? length + wanted + gap_ : std::max(length, wanted);
    }
    // Each member added a gap, one too many: 30 and 50 with a gap of 10 make 100, then 90.
    if (axis == direction_ && !members.empty()) length -= gap_;
    return length + padding_.Total()[axis];
}

void Stack::Arrange(Axis axis) const {
    const std::vector<Box*> members = LayoutPass::Members(Object());
    // ArrangeAlong counts the gaps as one less than the members, which would wrap around for none.
    if (members.empty()) return;
    if (axis == direction_) {
        ArrangeAlong(members);
    } else {
        ArrangeAcross(members, axis);
    }
}

// Gives out what remains after the gaps and the members that do not grow. In a room of 310 with
// gaps of 10, a fixed 80 leaves 210, which growths of 1 and 2 split into 70 and 140.
void Stack::ArrangeAlong(std::span<Box* const> members) const {
    const Axis axis = direction_;
    const auto growth = [&](const Box* box) {
        return LayoutPass::SizingOf(*box, axis) == Sizing::Fixed ? 0 : LayoutPass::GrowthOf(*box);
    };
    // In a row that is too narrow, what has no width of its own gives way, so that texts shrink or wrap.
    const auto yields = [&](const Box* box) {
        return axis == kHorizontal && LayoutPass::SizingOf(*box, axis) != Sizing::Fixed;
    };

    std::vector<float> lengths;
    float spare = Room(axis) - gap_ * (members.size() - 1), growths = 0, yielding = 0;
    for (Box* member : members) {
        lengths.push_back(growth(member) > 0 ? 0 : LayoutPass::Wanted(*member, axis));
        spare -= lengths.back();
        growths += growth(member);
        if (yields(member)) yielding += lengths.back();
    }

    // Starts one gap below zero, as the loop adds a gap for every member.
    float total = -gap_;
    for (size_t i = 0; i < members.size(); ++i) {
        if (growth(members[i]) > 0) {
            lengths[i] = LayoutPass::Limited(*members[i], axis, spare * growth(members[i]) / growths);
        } else if (spare < 0 && yielding > 0 && yields(members[i])) {
            // Members shrink in proportion to their lengths. If 150 and 50 yield and 40 is
            // lacking, the factor is 1 - 40 / 200 = 0.8, which leaves 120 and 40.
            lengths[i] = LayoutPass::Limited(*members[i], axis, lengths[i] * (1 + spare / yielding));
        }
        total += lengths[i] + gap_;
    }

    // Limits may leave the line shorter or longer than the room, so it is aligned by its real
    // total.
    float start = StartOf(axis, total);
    for (size_t i = 0; i < members.size(); ++i) {
        LayoutPass::Put(*members[i], axis, start, lengths[i]);
        start += lengths[i] + gap_;
    }
}

void Stack::ArrangeAcross(std::span<Box* const> members, Axis axis) const {
    for (Box* member : members) {
        const bool fills = LayoutPass::SizingOf(*member, axis) == Sizing::Stretch;
        const float length = fills ? LayoutPass::Limited(*member, axis, Room(axis)) : LayoutPass::Wanted(*member, axis);
        LayoutPass::Put(*member, axis, StartOf(axis, length), length);
    }
}

void Grid::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Add("cell", cell_);
    fields.Add("gap", gap_);
    fields.Add("columns", columns_);
}

IVec2 Grid::CellCounts(int members) const {
    // The last column needs no gap, so one gap is added to the room: 320 holds three cells of 100
    // with gaps of 10, as 330 / 110 is 3. The small extra keeps a rounding error from losing the
    // third.
    const int fitting = FloorToInt((Room(kHorizontal) + gap_.x + 0.01f) / (cell_.x + gap_.x));
    const int columns = Clamp(columns_ > 0 ? columns_ : fitting, 1, std::max(members, 1));
    // Rounds the rows up: 7 members in 3 columns take 3 rows. No members make one column and no
    // rows.
    return {columns, (members + columns - 1) / columns};
}

float Grid::Span(Axis axis, int members) const {
    // No rows would give minus one gap, hence the lower bound.
    return std::max(0.0f, CellCounts(members)[axis] * (cell_ + gap_)[axis] - gap_[axis]);
}

// Without a column count the rows follow from the present width, so the height is right only once
// the width is settled.
float Grid::Measure(Axis axis) const {
    return Span(axis, static_cast<int>(LayoutPass::Members(Object()).size())) + padding_.Total()[axis];
}

void Grid::Arrange(Axis axis) const {
    const std::vector<Box*> members = LayoutPass::Members(Object());
    const int count = static_cast<int>(members.size());
    const int columns = CellCounts(count).x;
    const float start = StartOf(axis, Span(axis, count));
    for (int i = 0; i < count; ++i) {
        // In 3 columns, member 4 stands in column 1 of row 1, both counted from zero.
        const int step = axis == kHorizontal ? i % columns : i / columns;
        LayoutPass::Put(*members[i], axis, start + step * (cell_ + gap_)[axis], cell_[axis]);
    }
}

}  // namespace Engine::Ui
