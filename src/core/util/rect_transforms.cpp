/*
 * Places user interface boxes by presets. A preset becomes either a point of a three by three grid
 * or a stretched line or area, in fractions of the parent with y growing upwards, and the setters
 * write the result to the box. A preset without a result leaves the anchors or the pivot as they
 * were.
 */
#include "core/util/rect_transforms.hpp"

#include "engine/ui/box.hpp"

namespace RectTransformExtensions {

using namespace Engine;

namespace {

// The first nine presets of both kinds are a grid of points, row by row from the top left.
std::optional<Vec2> GridPoint(int preset) {
    if (preset < 0 || preset >= 9) return std::nullopt;
    // Preset 5, the middle right, has column 2 and row 1, which gives (1, 0.5). The row is
    // subtracted from 2 because presets count from the top.
    return Vec2(preset % 3, 2 - preset / 3) * 0.5f;
}

// The rectangle between the two anchors.
std::optional<Rect> AnchorsOf(AnchorPresets preset) {
    // A grid point gives a rectangle of no size: both anchors coincide, and the box does not
    // stretch.
    if (const std::optional<Vec2> point = GridPoint(static_cast<int>(preset))) return Rect::FromCorners(*point, *point);
    switch (preset) {
        case AnchorPresets::VertStretchLeft:
            return Rect{0, 0, 0, 1};
        case AnchorPresets::VertStretchRight:
            return Rect{1, 0, 0, 1};
        case AnchorPresets::VertStretchCenter:
            return Rect{0.5f, 0, 0, 1};
        case AnchorPresets::HorStretchTop:
            return Rect{0, 1, 1, 0};
        case AnchorPresets::HorStretchMiddle:
            return Rect{0, 0.5f, 1, 0};
        case AnchorPresets::HorStretchBottom:
            return Rect{0, 0, 1, 0};
        case AnchorPresets::StretchAll:
            return Rect{0, 0, 1, 1};
        default:
            return std::nullopt;
    }
}

}  // namespace

void SetAnchor(Ui::Box& box, AnchorPresets preset, int offsetX, int offsetY) {
    // The position is set even for a preset that has no anchors.
    box.SetAnchoredPosition(Vec2(offsetX, offsetY));
    if (const std::optional<Rect> anchors = AnchorsOf(preset)) box.SetAnchors(anchors->Min(), anchors->Max());
}

void SetAnchorByRefSize(Ui::Box& box, AnchorPresets preset, float width, float height) {
    const std::optional<Rect> anchors = AnchorsOf(preset);
    if (!anchors) return;
    const Vec2 middle(0.5f);
    // The top left is (0, 1), so a box of 100 by 40 moves by (0.5, -0.5) times its size, to (50,
    // -20). Stretching presets have no grid point and fall back to the middle, which gives no
    // shift.
    box.SetAnchoredPosition((middle - GridPoint(static_cast<int>(preset)).value_or(middle)) * Vec2(width, height));
    box.SetAnchors(anchors->Min(), anchors->Max());
}

void SetPivot(Ui::Box& box, PivotPresets preset) {
    if (const std::optional<Vec2> pivot = GridPoint(static_cast<int>(preset))) box.SetPivot(*pivot);
}

void SetRect(Ui::Box& box, float left, float top, float right, float bottom) {
    // Offsets point right and up while the distances point inwards, hence the minus signs: left
    // 10, top 20, right 30 and bottom 40 give (10, 40) and (-30, -20).
    box.SetOffsetMin({left, bottom});
    box.SetOffsetMax({-right, -top});
}

void CopyRectTransform(Ui::Box& box, const Ui::Box& setting) {
    // Neither the rotation nor the parent is among what is copied.
    box.SetAnchors(setting.AnchorMin(), setting.AnchorMax());
    box.SetPivot(setting.Pivot());
    box.SetAnchoredPosition(setting.AnchoredPosition());
    box.SetSizeDelta(setting.SizeDelta());
    box.Object().SetPosition(setting.Object().Position());
    box.Object().SetLocalScale(setting.Object().LocalScale());
}

}  // namespace RectTransformExtensions
