/*
 * Plays the animation named in AnimationName without looping whenever its object is activated, and
 * logs a warning instead if the object has no SkeletonGraphic.
 */
#include "widgets/stage/skeletal_animation_play.hpp"

#include "engine/animation/skeleton_graphic.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"

using namespace Engine;

void SkeletalAnimationPlay::OnActivate() {
    auto* graphic = GetComponent<SkeletonGraphic>();
    if (!graphic) return Log::Warning("[SkeletalAnimationPlay] {} has no bone picture", Object().Name());
    graphic->Play(AnimationName, false);
}

void SkeletalAnimationPlay::Describe(Fields& fields) {
    fields.Add("AnimationName", AnimationName);
}
