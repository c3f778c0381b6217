#pragma once

#include <span>
#include <vector>

#include "engine/ui/box.hpp"

namespace Engine::Ui {

// Sizes boxes to their content and runs the layouts: all widths first, so that a text's height can follow its width.
class LayoutPass {
public:
    static void Run(Box& root);
    // Lays out only what has changed under the canvases since the last time: each box whose size or content has
    // changed, or whose parent places it anew, together with every box around it whose size or layout follows from it.
    static void RunChanged();
    static void Queue(const Box& box);
    static void Unwatch(Box& box);
    // Whether the box's size or layout depends on its children: it has a layout, fits its content, or is measured by a
    // box around it that does.
    static bool ReadsChildren(const Box& box);

    // The length that a box asks of the layout around it.
    static float Wanted(Box& box, Axis axis);
    static Sizing SizingOf(const Box& box, Axis axis);
    static float GrowthOf(const Box& box) { return box.grow_; }
    // The active children of `parent` that are not `free`.
    static std::vector<Box*> Members(const SceneObject& parent);
    // `start` is measured from the parent's left or top edge.
    static void Put(Box& box, Axis axis, float start, float length);
    static float Limited(const Box& box, Axis axis, float length);

private:
    static void Visit(SceneObject& object, Axis axis, bool inLayout);
    // Watches the boxes of the tree whose parent reads them, and no others. `measured` tells whether the nearest box
    // above reads its children.
    static void WatchMeasured(const SceneObject& object, bool measured);
    // Whether the box reads its children, if `measured` tells whether the box around it reads this one.
    static bool Reads(const Box& box, bool measured);
    // The outermost box whose layout depends on this one.
    static Box& RegionAround(Box& box);
    static float ContentLength(Box& box, Axis axis);
};

// Base of the components that place their object's children.
class Layout : public Element {
public:
    // The length that the children need, with the padding.
    virtual float Measure(Axis axis) const = 0;
    virtual void Arrange(Axis axis) const = 0;

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

protected:
    explicit Layout(Anchor align) : align_(align) {}

    float Room(Axis axis) const { return GetBox().Size()[axis] - padding_.Total()[axis]; }
    // Where content of that length starts, from the left or top edge.
    float StartOf(Axis axis, float length) const;

    Insets padding_;
    Anchor align_;

private:
    friend class LayoutPass;

    // Whether the children are others, or in another order, than when this was last asked.
    bool Reordered();

    std::vector<SceneObject*> order_;
};

// Children one after another. Along the line each has its own length, or that of its content, or with `grow` a share
// of what is left; across it, one without a length fills the room.
class Stack : public Layout {
public:
    float Measure(Axis axis) const override;
    void Arrange(Axis axis) const override;
    void Describe(Fields& fields) override;

protected:
    Stack(Axis direction, Anchor align) : Layout(align), direction_(direction) {}

private:
    void ArrangeAlong(std::span<Box* const> members) const;
    void ArrangeAcross(std::span<Box* const> members, Axis axis) const;

    Axis direction_;
    float gap_ = 0;
};

class Row final : public Stack {
public:
    Row() : Stack(kHorizontal, Anchor::Left) {}
};

class Column final : public Stack {
public:
    Column() : Stack(kVertical, Anchor::Top) {}
};

// Children in cells of one size, row by row. Without `columns`, as many as the width holds.
class Grid final : public Layout {
public:
    Grid() : Layout(Anchor::TopLeft) {}

    float Measure(Axis axis) const override;
    void Arrange(Axis axis) const override;
    void Describe(Fields& fields) override;

private:
    IVec2 CellCounts(int members) const;
    float Span(Axis axis, int members) const;

    Vec2 cell_{100};
    Vec2 gap_;
    int columns_ = 0;
};

}  // namespace Engine::Ui
