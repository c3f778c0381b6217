#pragma once

#include <vector>

#include "engine/ui/box.hpp"

namespace Engine {
class Renderer;
}

namespace Engine::Ui {

// Maps one plane onto another.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin;

    Vec2 Apply(Vec2 point) const { return origin + x * point.x + y * point.y; }
    // The upright rectangle around the mapped one.
    Rect Apply(const Rect& rect) const;
    Affine operator*(const Affine& inner) const;
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    // The determinant must not be zero.
    Vec2 Invert(Vec2 point) const;
};

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect Intersection(const Rect& a, const Rect& b);

// A box with a graphic or a control, or a renderer among the boxes, with all that it inherits from above.
struct DisplayItem {
    Box* box = nullptr;
    Renderer* renderer = nullptr;
    Affine toScreen;
    Rect clip;
    Color tint;
    // As it is without the passing scale of animators and presses.
    float pixelsPerUnit = 1;
    int order = 0;
    bool gray = false;
    bool takesPointer = true;
    // Neither turned nor passingly scaled, so it can be aligned with the pixels.
    bool steady = true;
};

// What every canvas shows now, from back to front. Whatever a group or animator has faded out altogether is left out.
// Animators left behind pose first, and then whatever has asked to be brought up to date at that moment.
void CollectDisplayList(std::vector<DisplayItem>& items);

// Called, in the order added and once for each function however often it is added, each time the display list is
// collected: for boxes that are placed only when someone looks while nothing is drawn.
void BeforeCollecting(void (*bringUpToDate)());

}  // namespace Engine::Ui
