/*
 * Tests rows of soldiers: how slots are laid out, how actors follow them, and what they play and
 * show on the way. A FormationGroup keeps its slots under its own object, while the actors live
 * under a separate parent and chase their slots. Moving the root therefore moves the slots at once
 * and leaves the actors to catch up as time is stepped. Results are read from positions, from the
 * figure's animation and direction, and from the effects in use in the particle pool.
 */
#include "army/formation/character_model.hpp"
#include "army/formation/formation_group.hpp"
#include "army/sprite/sprite_animator_controller.hpp"
#include "data/rows/particle_rows.hpp"
#include "engine/animation/animation_controller.hpp"
#include "engine/scene/pool.hpp"
#include "support/game_test.hpp"
#include "world/map/world_manager.hpp"

namespace {

using namespace Engine;
using Orv::AnimType;
using Orv::Unit;
using testing::ElementsAre;
using testing::FloatEq;
using testing::Pointwise;
using Testing::RunFrames;
using Testing::RunSeconds;
using World::Actor;

class Formation : public Testing::GameTest {
protected:
    static constexpr const char* kSwordsman = "Prefab/Character/Soldier/swordsman";

    Formation() {
        SetTable<Orv::Data::ParticleJsonData>(
            R"([{"id": 4, "path": "dust"}, {"id": 21, "path": "death"}, {"id": 7, "path": "bolt"}])");
        // Each particle row needs a prefab at its path, so an empty one is written for each.
        for (const char* name : {"dust", "death", "bolt"})
            WriteResource(fmt::format("Prefab/Particles/{}.yaml", name), "{}");
    }

    // The row hangs under root and its actors under soldiers, so the child count of the one tells
    // the slots and that of the other the actors still there.
    FormationGroup& AddRow(int num, const std::string& model = kSwordsman) {
        auto* group = SceneObject::Create("row", root)->AddComponent<FormationGroup>();
        group->Setup(model, false, num, 100, root, soldiers, 2, 1, 1);
        return *group;
    }

    // Sideways places of the slots, in the order of the actors, not of the actors themselves,
    // which may still be on their way.
    static std::vector<float> Slots(const FormationGroup& group) {
        std::vector<float> slots;
        for (const Actor* actor : group.actors()) slots.push_back(actor->tracingGO()->LocalPosition().x);
        return slots;
    }

    static std::vector<SceneObject*> Effects(std::string_view name) {
        const Pool& pool = *Pool::Find("Particle");
        const auto original = pool.FindTemplate(name);
        // An effect that was not used yet has no template in the pool, which counts as none in
        // use.
        return original ? pool.SubPoolOf(*original)->SpawnedInstances() : std::vector<SceneObject*>();
    }

    static const Qv::TwoD::SpriteAnimatorController& FigureOf(const Actor& actor) {
        return *actor.model()->GetComponent<Qv::TwoD::SpriteAnimatorController>();
    }

    SceneObject* root = SceneObject::Create("army");
    SceneObject* soldiers = SceneObject::Create("soldiers");
};

TEST_F(Formation, LinesAreCentredAndMergeAndSplitWithTheirSlots) {
    FormationGroup &front = AddRow(1), &back = AddRow(4);
    // Slots are one apart, centred on 0 and filled from the middle outwards. An even number leaves
    // the centre free, so four stand at half steps.
    EXPECT_THAT(Slots(back), ElementsAre(0.5f, -0.5f, 1.5f, -1.5f));
    EXPECT_FALSE(front.Discombine());

    EXPECT_TRUE(front.CombineInto(back));
    // A row that is already merged cannot be merged again.
    EXPECT_FALSE(front.CombineInto(back));
    front.RefreshFormation(false, 0.1f);
    back.RefreshFormation(false, 0.1f);
    // One and four make five, an odd number, so one slot lies at 0. The extra 0.1 widens the gaps
    // from 1 to 1.1.
    EXPECT_THAT(Slots(front), Pointwise(FloatEq(), {0.0f, 1.1f, -1.1f, 2.2f, -2.2f}));
    EXPECT_EQ(front.Object().ChildCount(), 5);
    EXPECT_FLOAT_EQ(front.groupLengh(), 1.1f);
    EXPECT_EQ(back.groupLengh(), 0);

    // One of the four falls while the rows are merged, so the split gives back three, centred anew
    // at 0, 1 and -1.
    back.SetCurrentAliveNum(3);
    EXPECT_TRUE(front.Discombine());
    back.RefreshFormation(true, 0);
    EXPECT_EQ(front.actors().size(), 1);
    EXPECT_THAT(Slots(back), ElementsAre(0, 1, -1));
    EXPECT_EQ(back.Object().ChildCount(), 3);

    back.Reset();
    RunFrames();
    // The one actor left is the front row's own.
    EXPECT_EQ(soldiers->ChildCount(), 1) << "the dead that lost their slots go too";
}

TEST_F(Formation, TheFallenDieVanishAndNeverRise) {
    FormationGroup& row = AddRow(5);
    row.SetCurrentAliveNum(2);
    // Raising the number again brings nobody back, and neither does the new state: of nine asked
    // for, two are alive.
    row.SetCurrentAliveNum(5);
    row.SetState(Unit::eMarch);
    EXPECT_EQ(row.GetRandomAliveActors(9).size(), 2);

    RunSeconds(0.75f);
    EXPECT_EQ(Effects("death").size(), 3);
    for (const Actor* actor : row.actors()) {
        EXPECT_EQ(FigureOf(*actor).currentAnimation(), actor->state() == Unit::eBroken ? "die" : "idle");
    }
    row.ForceDead();
    RunSeconds(2.8f);
    EXPECT_THAT(soldiers->GetComponentsInChildren<Actor>(), testing::IsEmpty());
    EXPECT_THAT(Effects("death"), testing::IsEmpty());
}

TEST_F(Formation, AnActorCatchesUpByItsDistanceAndLandsOnItsSlot) {
    Actor& actor = *AddRow(1).actors()[0];
    root->SetPosition({0, 0, -10});
    // Ten behind, the actor covers 2 in a tenth of a second, a pace of 20. From 0.3 behind it
    // still covers 0.1, so the pace falls with the distance but does not fade to nothing near the
    // slot.
    actor.MovingUpdate(0.1f);
    EXPECT_NEAR(actor.Object().Position().z, -2, 1e-4);
    EXPECT_EQ(FigureOf(actor).currentAnimation(), "move");
    EXPECT_EQ(FigureOf(actor).direction(), 4);

    actor.Object().SetPosition({0, 0, -9.7f});
    actor.MovingUpdate(0.1f);
    EXPECT_NEAR(actor.Object().Position().z, -9.8f, 1e-4);
    // A full second would carry it past the slot; it must stop exactly there.
    actor.MovingUpdate(1);
    EXPECT_EQ(actor.Object().Position(), Vec3(0, 0, -10));
    EXPECT_EQ(FigureOf(actor).currentAnimation(), "idle");

    // Standing, it sets off again by itself once its slot moves on.
    RunSeconds(1);
    root->SetPosition({0, 0, -20});
    RunSeconds(0.25f);
    EXPECT_EQ(FigureOf(actor).currentAnimation(), "move");
    RunSeconds(5);
    EXPECT_EQ(actor.Object().Position(), Vec3(0, 0, -20));
}

// Frames that ask the same direction leave the figure alone; it still turns with every new way, also while it walks
// on without playing another animation, and faces forward in a fight.
TEST_F(Formation, AnActorFacesEachNewWayItsSlotLeadsIt) {
    Actor& actor = *AddRow(1).actors()[0];
    // Direction 0 is +z, 2 is +x, 4 is -z and 6 is -x. The fourth leg keeps the slot but starts a
    // fight, which turns the figure forward to 0 while it walks on.
    const struct {
        Vec3 slot;
        bool fighting;
        int direction;
    } legs[] = {{{0, 0, -10}, false, 4}, {{0, 0, 10}, false, 0},  {{-100, 0, 0}, false, 6},
                {{-100, 0, 0}, true, 0}, {{100, 0, 0}, false, 2}, {{100, 0, 0}, false, 2}};
    for (const auto& [slot, fighting, direction] : legs) {
        actor.SetBattleState(fighting ? Unit::eFighting : Unit::ePeace);
        root->SetPosition(slot);
        // Short enough that the actor is still on its way at the end of each leg.
        RunSeconds(0.3f);
        EXPECT_EQ(FigureOf(actor).currentAnimation(), "move");
        EXPECT_EQ(FigureOf(actor).direction(), direction) << "on the way to " << slot.x << ", " << slot.z;
    }
    RunSeconds(10);
    EXPECT_EQ(actor.Object().Position(), Vec3(100, 0, 0));
    EXPECT_EQ(FigureOf(actor).currentAnimation(), "idle");
    // Having arrived, it keeps facing the way it came.
    EXPECT_EQ(FigureOf(actor).direction(), 2);
}

TEST_F(Formation, TwoRaiseDustOnTheWayAndAllStrikeForwardOnArrival) {
    FormationGroup& row = AddRow(5);
    row.SetEnableFX(true);
    row.SetIsFighting(true);
    root->SetPosition({3, 0, 0});
    RunSeconds(0.3f);
    // Two of the five raise dust, not each of them.
    EXPECT_EQ(Effects("dust").size(), 2);

    RunSeconds(2.5f);
    EXPECT_THAT(Effects("dust"), testing::IsEmpty());
    for (const Actor* actor : row.actors()) {
        EXPECT_EQ(FigureOf(*actor).currentAnimation(), "attack");
        // They walked towards +x, direction 2, and must turn to 0 to strike.
        EXPECT_EQ(FigureOf(*actor).direction(), 0);
    }
}

TEST_F(Formation, AnActorGlidesToItsSlotUnderAnotherMatrix) {
    FormationGroup& row = AddRow(2);
    Actor& actor = *row.actors()[0];
    RunFrames(2);
    const auto at = [](float z) { return Trs({0, 0, z}, Quat(), Vec3(1)); };
    row.DoReformForBattle(at(10));
    // A glide to 10 is already running, so this request starts nothing and the actor ends at 10
    // rather than 99.
    EXPECT_FALSE(actor.DoReformForBattle(at(99)).IsRunning());
    RunSeconds(1.1f);
    // The x of 0.5 is its slot in a row of two; the matrix moves the slot's place and does not
    // replace it.
    EXPECT_EQ(actor.Object().Position(), Vec3(0.5f, 0, 10));

    // The path leads from 10 by way of 12 to 20, and after two seconds the actor is halfway along
    // the last part.
    actor.StartRoutine(actor.DoPathRoutine({{.reformMat = at(12), .targetMat = at(20)}}, 3));
    RunSeconds(2);
    EXPECT_NEAR(actor.Object().Position().z, 16, 0.3);
    EXPECT_EQ(FigureOf(actor).currentAnimation(), "move");
}

TEST_F(Formation, AModelFadesBetweenStatesAndItsEventThrowsAProjectile) {
    WriteResource("Prefab/Golem.yaml", R"(
AnimationController:
  default: idle
  states:
    idle: {loop: true}
    attack: {events: [{time: 0.1, name: ParticleEvent, int: 7}]}
AnimationEventReceiver: {}
LODAnimatorController: {}
children: [{name: fx_fire, position: [0, 2, 0], MeshRenderer: {mesh: Models/pillar}}])");
    Actor& actor = *AddRow(1, "Prefab/Golem").actors()[0];
    RunFrames(2);
    // The attack begins after 0.2 seconds and its event comes 0.1 later, so the bolt starts at
    // about 0.3. At 0.45 it must be between the actor and its target at z 9, and by 0.75 it is
    // gone.
    actor.DelayPlay(AnimType::attack, 0.2f, {0, 2, 9});
    RunSeconds(0.45f);
    EXPECT_EQ(actor.model()->GetComponent<AnimationController>()->CurrentState(), "attack");
    ASSERT_EQ(Effects("bolt").size(), 1);
    EXPECT_THAT(Effects("bolt")[0]->Position().z, testing::AllOf(testing::Gt(1), testing::Lt(9)));
    RunSeconds(0.3f);
    EXPECT_THAT(Effects("bolt"), testing::IsEmpty());

    actor.model()->AddComponent<AgentAnimationEvent>()->OnNamedMessage("ParticleEvent", 7);
    // Through this receiver the same event hangs the effect on the model instead of throwing it.
    EXPECT_EQ(Effects("bolt").at(0)->Parent(), actor.model());
    Orv::CharacterFactory::SetupCharacterBasicComponent({}, actor.model());
    EXPECT_EQ(Orv::DataSystem::WorldManager().GetShadowRenderers()->size(), 1);
}

}  // namespace
