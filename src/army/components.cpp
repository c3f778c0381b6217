/*
 * Adds the army's component types to the engine's registry, through which scenes and templates
 * know them. It runs as one step of RegisterComponents, before the first scene is loaded.
 */
#include "army/components.hpp"

#include "army/buildings/building_parts.hpp"
#include "army/buildings/pillar_link.hpp"
#include "army/effects/collision_box.hpp"
#include "army/effects/march_line.hpp"
#include "army/formation/character_model.hpp"
#include "army/formation/formation_group.hpp"
#include "army/formation/team_connection.hpp"
#include "army/formation/team_states.hpp"
#include "army/sprite/rendering_order.hpp"
#include "army/sprite/sample_controllers.hpp"
#include "army/sprite/sprite_animation.hpp"

namespace Orv {

void RegisterArmyComponents() {
    using Engine::ComponentRegistry::Add;
    using namespace Qv::TwoD;
    using namespace OrvExtensions::Qv2D;
    Add<TeamStateController, TeamConnection, FormationSetting>();
    Add<LODAnimatorController, AnimationEventReceiver, AgentAnimationEvent>();
    // A new component that a scene or template is to hold needs its entry in one of these lists.
    // DefenceTower has none here; BuildingUnit adds it in code, by its type.
    Add<BuildingMain, BuildingSub, SetBuildingSubToMain, PillarLink>();
    Add<SpriteAnimator, SpriteAnimatorController, SpriteAnimation, CreateAnimationEvent1, TransformKeeper>();
    Add<RenderingOrderRegister, Qv2DGroupOrder, Qv2DController, FakeShadowQv2DController>();
    Add<Sample2dInputController, SampleFakeShadowController>();
    Add<CollisionBox, MarchLine>();
}

}  // namespace Orv
