/*
 * Tests oriented boxes against each other and against rays, and turns overlaps into enter and
 * leave events. Activation puts a box on one shared list and hooks the trigger update into the
 * loop; each update compares the triggers on that list with the other boxes and remembers who is
 * inside. Overlap and ray tests both begin by placing the box in the world, and picking walks the
 * same list for the nearest hit.
 */
#include "engine/physics/box_shape.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"

namespace Engine {
namespace {

// In order of activation.
std::vector<Ref<BoxShape>>& ActiveBoxes() {
    // Never freed, so a box that is switched off during static destruction still finds the list.
    static auto* boxes = new std::vector<Ref<BoxShape>>;
    return *boxes;
}

bool Holds(const std::vector<Ref<BoxShape>>& boxes, const BoxShape* box) {
    return std::ranges::find(boxes, box, &Ref<BoxShape>::Get) != boxes.end();
}

bool Drop(std::vector<Ref<BoxShape>>& boxes, const BoxShape* box) {
    return std::erase_if(boxes, [box](const Ref<BoxShape>& one) { return one.Get() == box; }) > 0;
}

// A box in the world.
struct PlacedBox {
    // The half size is made positive, so mirrored objects and negative sizes work too: size 2 at
    // scale -3 gives 3.
    explicit PlacedBox(const BoxShape& box)
        : center(box.Object().TransformPoint(box.center)),
          halfSize(glm::abs(box.size * box.Object().WorldScale()) / 2.0f),
          axes{box.Object().Right(), box.Object().Up(), box.Object().Forward()} {}

    // How far it reaches from its centre along a direction, in lengths of that direction.
    float Reach(Vec3 direction) const {
        float reach = 0;
        for (int i = 0; i < 3; ++i) reach += halfSize[i] * std::abs(glm::dot(axes[i], direction));
        return reach;
    }

    Vec3 center;
    Vec3 halfSize;
    std::array<Vec3, 3> axes;
};

}  // namespace

void BoxShape::Describe(Fields& fields) {
    fields.Add("center", center);
    fields.Add("size", size);
    fields.Add("isTrigger", isTrigger);
}

Bounds BoxShape::WorldBounds() const {
    return Bounds::FromCenter(center, glm::abs(size)).Transformed(Object().LocalToWorld());
}

bool BoxShape::Overlaps(const BoxShape& other) const {
    const PlacedBox a(*this), b(other);
    const auto apartAlong = [&](Vec3 axis) {
        const Vec3 direction = Normalized(axis);
        // Strictly greater, so boxes that just touch count as overlapping.
        return std::abs(glm::dot(b.center - a.center, direction)) > a.Reach(direction) + b.Reach(direction);
    };
    // Two boxes are apart exactly when a face's normal, or the normal of two edges, separates them.
    for (int i = 0; i < 3; ++i) {
        if (apartAlong(a.axes[i]) || apartAlong(b.axes[i])) return false;
        for (const Vec3& edge : b.axes) {
            // Parallel edges have no common normal to test; the face normals settle that case.
            if (apartAlong(glm::cross(a.axes[i], edge))) return false;
        }
    }
    return true;
}

std::optional<float> BoxShape::Raycast(const Ray& ray) const {
    const PlacedBox box(*this);
    // Each axis narrows the stretch of the ray that lies between its two faces. With the middle 5
    // ahead, half size 1 and speed 1, the stretch runs from 4 to 6.
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float toMiddle = glm::dot(box.center - ray.origin, box.axes[i]);
        const float speed = glm::dot(ray.direction, box.axes[i]);
        // Parallel to these faces, the ray is between them along its whole length or nowhere, and
        // dividing by the speed would be meaningless.
        if (speed == 0) {
            if (std::abs(toMiddle) > box.halfSize[i]) return std::nullopt;
            continue;
        }
        const float halfPassage = box.halfSize[i] / std::abs(speed);
        enter = std::max(enter, toMiddle / speed - halfPassage);
        leave = std::min(leave, toMiddle / speed + halfPassage);
    }
    // A negative entry means that the ray starts inside or has the box behind it. Equality is
    // allowed because a flat box is entered and left at the same distance.
    return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

void BoxShape::OnActivate() {
    ActiveBoxes().push_back(this);
    // One subscription serves all boxes; a second would run every trigger twice per step.
    if (!Loop::At(Phase::Triggers).Contains(UpdateTriggers)) Loop::At(Phase::Triggers) += UpdateTriggers;
}

void BoxShape::OnDeactivate() {
    Drop(ActiveBoxes(), this);
    // A trigger that is switched off forgets its contacts without raising left for them, so boxes
    // still within it are reported as entered again once it returns.
    inside_.clear();
    for (BoxShape* trigger : std::vector(ActiveBoxes())) {
        if (trigger && Drop(trigger->inside_, this)) trigger->left(*this);
    }
}

void BoxShape::UpdateTriggers() {
    // The listeners may switch any box on or off, so every walk is over a copy.
    for (BoxShape* box : std::vector(ActiveBoxes())) {
        if (box && box->isTrigger) box->UpdateContacts();
    }
}

void BoxShape::UpdateContacts() {
    // A listener may destroy this very box, so self is checked before any member is touched again.
    const Ref<BoxShape> self = this;
    for (BoxShape* other : std::vector(ActiveBoxes())) {
        if (!self || !IsActiveAndEnabled()) return;
        if (!other || !other->IsActiveAndEnabled() || &other->Object() == &Object()) continue;
        if (!Overlaps(*other)) {
            if (Drop(inside_, other)) left(*other);
        } else if (!Holds(inside_, other)) {
            // Recorded before the event is raised: if a listener switches the other box off,
            // OnDeactivate finds it here and left still follows.
            inside_.push_back(other);
            entered(*other);
        }
    }
}

std::optional<RayHit> Pick(const Ray& ray, LayerMask layers, bool includeFlat) {
    std::optional<RayHit> nearest;
    for (const BoxShape* box : ActiveBoxes()) {
        if (!box || !layers.Contains(box->Object().Layer()) || (box->IsFlat() && !includeFlat)) continue;
        const std::optional<float> distance = box->Raycast(ray);
        // At equal distances the box that was activated first stays the hit.
        if (distance && (!nearest || *distance < nearest->distance)) {
            nearest = RayHit{&box->Object(), ray.At(*distance), *distance};
        }
    }
    return nearest;
}

}  // namespace Engine
