/*
 * Puts the core component classes into the engine's component registry. The classes are passed as
 * template arguments, so a new one needs its header included above as well as its name in a list
 * below.
 */
#include "core/components.hpp"

#include "core/components/animation_components.hpp"
#include "core/components/back_ground_hinder.hpp"
#include "core/components/cover_expand_panel.hpp"
#include "core/components/display_components.hpp"
#include "core/components/material_components.hpp"
#include "core/components/particle_order_in_layer_adjuster.hpp"
#include "core/components/render_environment_setting.hpp"
#include "core/components/time_scale.hpp"
#include "core/components/time_scale_independent.hpp"
#include "core/game_core.hpp"
#include "core/message_system.hpp"

namespace Orv {

void RegisterCoreComponents() {
    using Engine::ComponentRegistry::Add;
    Add<GameCore, MessageSystem, TimeScale>();
    Add<AutoShareMaterial, DifferentTexShader, ParticleOrderInLayerAdjuster, RenderEnvironmentSetting>();
    Add<DontDestroyMark, LockFrameRate, LockResulotion, FixedScreenResulotion, ScreenResulotion>();
    Add<BackGroundHinder, CoverExpandPanel>();
    // CheckAnimFinishBehaviour is a state behaviour and not a component of an object, yet it goes
    // into the same registry.
    Add<AnimationCurveBehaviour, AutoActive, AutoAnimator, AutoRotation, CheckAnimFinishBehaviour>();
    // The first is the base class of the other three, and is registered in its own right.
    Add<TimeScaleIndependentUpdate, TimeScaleIndepandentAnimator, TimeScaleIndependentAnimation,
        TimeScaleIndependentParticleSystem>();
}

}  // namespace Orv
