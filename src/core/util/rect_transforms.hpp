#pragma once

namespace Engine::Ui {
class Box;
}

enum class AnchorPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottonCenter,
    BottomRight,
    // Has no anchors of its own.
    BottomStretch,
    VertStretchLeft,
    VertStretchRight,
    VertStretchCenter,
    HorStretchTop,
    HorStretchMiddle,
    HorStretchBottom,
    StretchAll,
};

enum class PivotPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

namespace RectTransformExtensions {

void SetAnchor(Engine::Ui::Box& box, AnchorPresets preset, int offsetX = 0, int offsetY = 0);

// Anchors a box of that size, with its pivot in the middle, so that it lies just inside its parent.
void SetAnchorByRefSize(Engine::Ui::Box& box, AnchorPresets preset, float width, float height);

void SetPivot(Engine::Ui::Box& box, PivotPresets preset);

// The distances inwards from the anchors.
void SetRect(Engine::Ui::Box& box, float left, float top, float right, float bottom);

void CopyRectTransform(Engine::Ui::Box& box, const Engine::Ui::Box& setting);

}  // namespace RectTransformExtensions
