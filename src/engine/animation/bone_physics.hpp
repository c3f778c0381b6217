#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

// Lets a chain of bones, such as a cloak or a plume, trail behind its model. The chain runs from this object through
// each first child. Disabling the component gives the bones back to the animation.
// Fields: stiffness and damping (both per second), gravity.
class BonePhysics final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override { Straighten(); }
    void OnFrame() override { Straighten(); }
    void OnLateFrame() override;

private:
    struct Bone {
        Ref<SceneObject> joint;
        Ref<SceneObject> end;
        // Where the end has swung to, in the world.
        Vec3 tip;
        Vec3 velocity;
        // The joint's local rotation before it was bent.
        std::optional<Quat> unbent;
    };

    void Straighten();
    void Swing(Bone& bone, float seconds) const;

    float stiffness_ = 60;
    float damping_ = 8;
    float gravity_ = 0;
    std::vector<Bone> bones_;
};

}  // namespace Engine
