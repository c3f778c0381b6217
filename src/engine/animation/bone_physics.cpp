/*
 * Makes a chain of joints trail behind its animated pose, each bone's tip being a damped spring
 * that keeps its position and velocity between frames.
 */
#include "engine/animation/bone_physics.hpp"

#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

namespace Engine {

void BonePhysics::Describe(Fields& fields) {
    fields.Add("stiffness", stiffness_);
    fields.Add("damping", damping_);
    fields.Add("gravity", gravity_);
}

void BonePhysics::OnActivate() {
    bones_.clear();
    // Follows first children down from this object; the last one ends a bone but starts none.
    for (SceneObject* joint = &Object(); SceneObject* end = joint->Child(0); joint = end) {
        bones_.push_back({.joint = joint, .end = end, .tip = end->Position()});
    }
}

void BonePhysics::Straighten() {
    for (Bone& bone : bones_) {
        // Puts back the rotation saved by Swing, so that a bend is not taken for part of the pose
        // and added to again.
        if (bone.joint && bone.unbent) bone.joint->SetLocalRotation(*bone.unbent);
        bone.unbent.reset();
    }
}

void BonePhysics::OnLateFrame() {
    for (Bone& bone : bones_) {
        if (bone.joint && bone.end) Swing(bone, Time::Delta());
    }
}

void BonePhysics::Swing(Bone& bone, float seconds) const {
    const Vec3 joint = bone.joint->Position(), posed = bone.end->Position() - joint;

    // A spring towards the pose, solved implicitly so that it stays calm in a long frame.
    const Vec3 pull = (joint + posed - bone.tip) * stiffness_ - kUp * gravity_;
    // With stiffness 100, damping 10 and 0.1 seconds the divisor is 1 + (10 + 10) * 0.1 = 3.
    bone.velocity = (bone.velocity + pull * seconds) / (1 + (damping_ + stiffness_ * seconds) * seconds);
    const Vec3 direction = Normalized(bone.tip + bone.velocity * seconds - joint);
    bone.tip = joint + direction * glm::length(posed);
    // The bone cannot stretch, so speed along it is removed and just the sideways swing carries
    // over.
    bone.velocity -= direction * glm::dot(bone.velocity, direction);

    const Vec3 axis = Normalized(glm::cross(Normalized(posed), direction));
    // Parallel directions have no cross product and so no axis to turn about.
    if (axis == Vec3(0)) return;
    bone.unbent = bone.joint->LocalRotation();
    bone.joint->SetRotation(AngleAxis(Angle(posed, direction), axis) * bone.joint->Rotation());
}

}  // namespace Engine
