#pragma once

#include <array>
#include <optional>

#include "engine/base/color.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"

// The UI toolkit. How to write screens and widgets with it is told at the top of content/Styles/ui.yaml.
//
// Under a canvas, the world position of an object is its place on the screen in pixels, from the bottom left.
namespace Engine::Ui {

class Canvas;
class Graphic;
class Group;
class Layout;
class Mask;
class PointerTarget;

enum Axis { kHorizontal, kVertical };

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };
constexpr auto EnumNames(Anchor) {
    return std::array{"top-left", "top",         "top-right", "left",         "center",
                      "right",    "bottom-left", "bottom",    "bottom-right", "stretch"};
}

// Where the anchor lies in a rectangle, from (0, 0) at the bottom left to (1, 1).
Vec2 PointOf(Anchor anchor);

// Distances inwards from four edges. In YAML: one number, [horizontal, vertical] or [left, top, right, bottom].
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 Low() const { return {left, bottom}; }
    Vec2 High() const { return {right, top}; }
    Vec2 Total() const { return Low() + High(); }
    Rect Grow(const Rect& rect) const { return Rect::FromCorners(rect.Min() - Low(), rect.Max() + High()); }
    Rect Shrink(const Rect& rect) const { return Rect::FromCorners(rect.Min() + Low(), rect.Max() - High()); }
};

// What decides a box's length on one axis: its parent, a number, or its content.
enum class Sizing { Stretch, Fixed, Fit };

// In YAML: a number, `fit` or `stretch`.
struct Length {
    Sizing sizing = Sizing::Stretch;
    float value = 0;
};

// In YAML: [width, height], or one length for both.
struct Extent {
    std::array<Length, 2> lengths;
};

// Changes how a box and all below it are drawn and hit, and leaves its layout alone.
struct Look {
    Color tint;
    Vec2 offset;
    // Scale and angle are about the middle of the box.
    Vec2 scale{1};
    float angle = 0;
    bool gray = false;
};

// The rectangle of a UI object, anchored in that of its parent. Moving the object changes the anchored position, and
// the other way round. An object without a box hands its parent's rectangle on to its children.
class Box final : public Component {
public:
    // The object's box; one that fills the parent is added when it has none.
    static Box& Of(SceneObject& object);
    static Box* Find(const SceneObject& object);
    // Of the nearest ancestor that has one.
    Box* ParentBox() const;

    // Fractions of the parent's rectangle. Changing these or the pivot keeps the anchored position and size delta.
    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);

    // Where the object's origin lies, as a fraction of the box's own size.
    Vec2 Pivot() const;
    void SetPivot(Vec2 pivot);

    // From the anchors to the pivot, y up.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The size, less the distance between the anchors.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 delta);

    // From the lower left anchor to the lower left corner, and from the upper right anchor to the upper right corner.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    Vec2 Size() const { return LocalRect().Size(); }
    // Whatever the anchors are. The length no longer follows the content.
    void SetSize(Axis axis, float length);
    void SetSize(Vec2 size);

    // Fills the parent.
    void Stretch();

    // Around the pivot.
    const Rect& LocalRect() const;
    // Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    // The upright rectangle around the corners, in pixels.
    Rect ScreenRect() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const;

    // Lays out this box and all below it now; otherwise that happens once a frame, before drawing, to the parts that
    // have changed.
    void RebuildLayout();
    // Has the next layout size the box and its content again. Setters of the box and its components call it; whatever
    // else changes what the content asks for must call it too.
    void RequestLayout() { MarkChanged(); }

    ~Box() override;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnParentChanged() override;

    // What the other UI components of the object tell the passes that walk the tree. Each is there while it is active.
    struct Parts {
        Canvas* canvas = nullptr;
        Group* group = nullptr;
        Mask* mask = nullptr;
        Layout* layout = nullptr;
        Graphic* graphic = nullptr;
        PointerTarget* target = nullptr;
    } parts;
    // The animator's and the control's.
    Look animated;
    Look feedback;

private:
    friend class LayoutPass;

    // The short ways of writing a box in a file; they are turned into the fields below at first use.
    struct Shorthand {
        std::optional<Anchor> anchor;
        std::optional<Insets> inset;
        std::optional<Extent> size;
        std::optional<Length> width, height;
    };

    void Expand() const;
    Length LengthOn(Axis axis) const;
    void Place() const;
    void PlaceIn(const Rect& parent) const;
    void Refresh() const;
    // Queues the box for the next layout.
    void MarkChanged() const;
    // Of the box that it was placed in last.
    void TellParentOfLeaving() const;
    template <class Edit>
    void Modify(Edit edit);
    static void PlaceChildren(const SceneObject& object, const Rect& rect);

    // Reading brings them up to date with the file's shorthand and the object's position.
    mutable Shorthand shorthand_;
    mutable std::optional<Vec2> anchorMin_, anchorMax_, pivot_, sizeDelta_;
    mutable Vec2 position_;
    mutable std::array<Sizing, 2> sizing_{};
    mutable Rect parentRect_;
    mutable Rect rect_;
    mutable Vec2 placedAt_;
    mutable const SceneObject* placedUnder_ = nullptr;
    mutable Ref<Box> parentBox_;
    mutable bool placed_ = false;
    // What the next layout has to look at: this box and all below it, or only how its parent places it.
    mutable bool changed_ = false;
    mutable bool moved_ = false;
    mutable bool queued_ = false;
    bool regionMark_ = false;
    // In the list of boxes whose parent reads them, whose moves the layout looks for each frame.
    int watchIndex_ = -1;

    Vec2 minSize_;
    Vec2 maxSize_{1e6f};
    float grow_ = 0;
    bool free_ = false;
};

// Base of the components that need a box.
class Element : public Component {
public:
    Box& GetBox() const;

private:
    mutable Ref<Box> box_;
};

}  // namespace Engine::Ui

namespace Engine {

template <>
struct FieldCodec<Ui::Insets> {
    static void Read(const DataNode& node, Ui::Insets& insets, const ReadContext&);
    static DataNode Write(const Ui::Insets& insets);
};

template <>
struct FieldCodec<Ui::Length> {
    static void Read(const DataNode& node, Ui::Length& length, const ReadContext&);
    static DataNode Write(const Ui::Length& length);
};

template <>
struct FieldCodec<Ui::Extent> {
    static void Read(const DataNode& node, Ui::Extent& extent, const ReadContext&);
    static DataNode Write(const Ui::Extent& extent);
};

}  // namespace Engine
