/*
 * Flattens the trees of boxes under the root canvases into one list, back to front, for drawing
 * and for finding what the pointer hits. Each object gets a copy of its parent's item, adds its
 * own placement, fading and clipping, and passes the result to its children. Animators and
 * registered updaters run before the walk, because it reads the positions they leave behind.
 */
#include "engine/ui/display_list.hpp"

#include <algorithm>

#include "engine/render/display.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/canvas.hpp"

namespace Engine::Ui {
namespace {

constexpr float kSmallestArea = 1e-8f;

void ApplyPlacement(const SceneObject& object, DisplayItem& item) {
    const Vec3 scale = object.LocalScale();
    Affine local{{scale.x, 0}, {0, scale.y}, Vec2(object.LocalPosition())};
    if (const Quat rotation = object.LocalRotation(); rotation != Quat(1, 0, 0, 0)) {
        // Dropping the depth foreshortens a tilted object: turned 60 degrees about the y axis, it
        // shows half its width.
        local.x = Vec2(rotation * kRight) * scale.x;
        local.y = Vec2(rotation * kUp) * scale.y;
        item.steady = false;
    }
    item.toScreen = item.toScreen * local;
    item.pixelsPerUnit *= std::max(std::abs(scale.x), std::abs(scale.y));
}

void ApplyLook(const Look& look, const Box& box, DisplayItem& item) {
    item.tint = item.tint * look.tint;
    item.gray |= look.gray;
    // Moved before the turn is applied, so a look's own angle and scale leave its offset alone.
    item.toScreen.origin = item.toScreen.Apply(look.offset);
    if (look.scale == Vec2(1) && look.angle == 0) return;

    const Vec2 right{std::cos(look.angle * kDegToRad), std::sin(look.angle * kDegToRad)};
    Affine turn{right * look.scale.x, Vec2(-right.y, right.x) * look.scale.y};
    const Vec2 middle = box.LocalRect().Center();
    // Keeps the center in place. The origin is still zero here, so a scale of 2 about (10, 0)
    // gives -10, and 10 maps to 20 - 10 = 10.
    turn.origin = middle - turn.Apply(middle);
    item.toScreen = item.toScreen * turn;
    item.steady = false;
}

class Collector {
public:
    Collector(std::vector<DisplayItem>& items, LayerMask hidden) : items_(items), hidden_(hidden) {}

    void Visit(const SceneObject& object, DisplayItem item) {
        Box* box = Box::Find(object);
        ApplyPlacement(object, item);
        if (box) {
            if (!Enter(*box, item)) return;
        } else if (Renderer* renderer = object.GetComponent<Renderer>(); renderer && renderer->IsActiveAndEnabled()) {
            DisplayItem& added = items_.emplace_back(item);
            added.renderer = renderer;
            // A renderer never sorts behind its canvas: in a canvas of order 5, order 3 becomes 5
            // and 8 stays 8.
            added.order = std::max(item.order, renderer->SortingOrder());
        }
        for (const SceneObject* child : object.Children()) {
            if (child->ActiveSelf()) Visit(*child, item);
        }
    }

private:
    // False when nothing on or below the box can be seen.
    bool Enter(Box& box, DisplayItem& item) {
        const Box::Parts& parts = box.parts;
        if (parts.canvas) {
            if (hidden_.Contains(box.Object().Layer())) return false;
            item.order = parts.canvas->SortingOrder();
        }
        if (parts.group) {
            item.tint.a *= parts.group->Alpha();
            item.takesPointer &= parts.group->BlocksPointer();
        }
        ApplyLook(box.animated, box, item);
        ApplyLook(box.feedback, box, item);
        // Mirrored boxes have a negative determinant and stay; written this way round, the test
        // also rejects NaN.
        if (item.tint.a <= 0 || !(std::abs(item.toScreen.Determinant()) > kSmallestArea)) return false;

        // Added before the mask narrows the clip, so a mask does not cut its own graphic.
        if (parts.graphic || parts.target) items_.emplace_back(item).box = &box;
        if (parts.mask) item.clip = Intersection(item.clip, item.toScreen.Apply(parts.mask->LocalRect()));
        return item.clip.width > 0 && item.clip.height > 0;
    }

    std::vector<DisplayItem>& items_;
    LayerMask hidden_;
};

}  // namespace

Rect Affine::Apply(const Rect& rect) const {
    const Vec2 middle = Apply(rect.Center());
    // Absolute values add up the half extents: a 4 by 2 rectangle turned by 90 degrees reaches 1
    // sideways and 2 up.
    const Vec2 reach = (glm::abs(x) * rect.width + glm::abs(y) * rect.height) * 0.5f;
    return Rect::FromCorners(middle - reach, middle + reach);
}

Affine Affine::operator*(const Affine& inner) const {
    return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, Apply(inner.origin)};
}

Vec2 Affine::Invert(Vec2 point) const {
    const Vec2 from = point - origin;
    return Vec2(from.x * y.y - from.y * y.x, from.y * x.x - from.x * x.y) / Determinant();
}

Rect Intersection(const Rect& a, const Rect& b) {
    // Rectangles that lie apart give crossed corners: 0 to 10 and 20 to 30 yield 20 and 10.
    return Rect::FromCorners(glm::max(a.Min(), b.Min()), glm::min(a.Max(), b.Max()));
}

namespace {

std::vector<void (*)()>& BringersUpToDate() {
    // Created on first use and never destroyed, so it works during static initialization and at
    // exit.
    static auto* bringers = new std::vector<void (*)()>;
    return *bringers;
}

}  // namespace

void BeforeCollecting(void (*bringUpToDate)()) {
    auto& bringers = BringersUpToDate();
    if (bringUpToDate && std::ranges::find(bringers, bringUpToDate) == bringers.end())
        bringers.push_back(bringUpToDate);
}

void CollectDisplayList(std::vector<DisplayItem>& items) {
    Animator::PoseThoseBehind();
    // These functions must not register new ones, since growing the vector would invalidate this
    // loop.
    for (void (*bringUpToDate)() : BringersUpToDate()) bringUpToDate();
    items.clear();
    for (const Canvas* root : Canvas::Roots()) {
        Collector(items, root->HiddenLayers()).Visit(root->Object(), {.clip = Rect::FromCorners({}, Screen::Size())});
    }
    if (!std::ranges::is_sorted(items, {}, &DisplayItem::order)) {
        // Stability keeps the order of the walk among equals, so children stay in front of their
        // parents.
        std::ranges::stable_sort(items, {}, &DisplayItem::order);
    }
}

}  // namespace Engine::Ui
