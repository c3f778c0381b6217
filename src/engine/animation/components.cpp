/*
 * Hands the four animation component types to the component registry, in one call made by
 * RegisterComponents.
 */
#include "engine/animation/components.hpp"

#include "engine/animation/bone_physics.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/skeleton_graphic.hpp"

namespace Engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Add<AnimationController, ClipPlayer, BonePhysics, SkeletonGraphic>();
}

}  // namespace Engine
