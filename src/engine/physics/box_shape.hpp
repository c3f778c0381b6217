#pragma once

#include <optional>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/layers.hpp"

namespace Engine {

// A box that moves, turns and scales with its object. Rays pick it, and as a trigger it reports the boxes that come and
// go. Nothing is pushed and nothing falls: every box is kinematic. Only active, enabled boxes take part.
class BoxShape final : public Component {
public:
    Vec3 center;
    // A box without depth is flat.
    Vec3 size{1};
    bool isTrigger = false;

    // Raised in the fixed step, with the other box. One that is switched off or destroyed leaves at that moment.
    Event<BoxShape&> entered, left;

    bool IsFlat() const { return size.z == 0; }
    Bounds WorldBounds() const;
    bool Overlaps(const BoxShape& other) const;

    // How far along the ray the box begins; none when it is missed or the ray starts inside.
    std::optional<float> Raycast(const Ray& ray) const;

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    static void UpdateTriggers();
    void UpdateContacts();

    std::vector<Ref<BoxShape>> inside_;
};

struct RayHit {
    SceneObject* object = nullptr;
    Vec3 point;
    float distance = 0;
};

// The nearest box on one of the layers.
std::optional<RayHit> Pick(const Ray& ray, LayerMask layers = LayerMask::All(), bool includeFlat = true);

}  // namespace Engine
