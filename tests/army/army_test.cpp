/*
 * Checks how armies look and behave on the map: team states, the rows of figures, marches, camps,
 * fights, followers and cleanup. Armies are raised through the world, and tests reach the ArmyUnit
 * on the model. Some tests give orders through RequestCommand or the army and let time pass, while
 * others hand the view an altered record and read the result at once. References to an ArmyUnit
 * last only while its object does, so tests that outlive an army or a scene keep a Ref or a uid
 * instead.
 */
#include "army/formation/army_unit.hpp"
#include "army/formation/formation_group.hpp"
#include "army/formation/team_connection.hpp"
#include "army/formation/team_states.hpp"
#include "army/sprite/sprite_animator_controller.hpp"
#include "engine/io/palette.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/scenes.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "support/world_test.hpp"

namespace {

using namespace Engine;
using Orv::Unit;
using Orv::UnitPtr;
using testing::ElementsAre;
using Testing::RunFrames;
using Testing::RunSeconds;

constexpr int kLancers = 302;

template <class State>
const ComponentType* StateOf() {
    // States are compared by the address of their type object, which relies on there being one
    // such object for each type.
    return &ComponentType::Of<State>();
}

class Armies : public Testing::WorldTest {
protected:
    static ArmyUnit& Raise(int64_t owner, Vec3 position, int soldier = kSwordsmen, int amount = 400) {
        return *AddArmy(owner, position, soldier, amount)->ModelRoot()->GetComponent<ArmyUnit>();
    }

    // Hands the view a record that the server knows nothing of.
    static void Show(ArmyUnit& army, Unit::EState state, Unit::EBattle battle, int target = 0, bool spread = false) {
        // The change is made on a clone, so the record the army shares with others stays as it is.
        // SetUnit comes last, so the view sees all four fields change in one update.
        const UnitPtr record = army.unit().Clone();
        record->set_state(state);
        record->set_battle(battle);
        record->set_attacktargetuid(target);
        record->set_isspreadingtarget(spread);
        army.SetUnit(record);
    }

    // How many stand in each line; a merged row has no line.
    static std::vector<int> Lines(const ArmyUnit& army) {
        std::vector<int> lines;
        for (const FormationGroup* group : army.formationGroups()) {
            // 99 is more than a row holds, so the size is the whole count. A row that is switched
            // off is left out, while one that is on but has nobody standing gives 0.
            if (group->Object().ActiveSelf()) lines.push_back(static_cast<int>(group->GetRandomAliveActors(99).size()));
        }
        return lines;
    }

    static World::Actor& HeroOf(const ArmyUnit& army) { return *army.formationGroups()[0]->actors()[0]; }
    static int MarchTargetOf(const ArmyUnit& army) { return army.unit()->snipe_target_uid(); }
};

TEST_F(Armies, EachUpdateChoosesTheTeamStateAndMergesOrSplitsTheRows) {
    ArmyUnit& army = Raise(kPlayer, {10, 0, 10});
    // Both hold 13 figures: merging puts the first four soldiers into the hero's row, 1 + 4 = 5.
    const std::vector<int> column{1, 4, 4, 4}, merged{5, 4, 4};
    // The steps run on one army in this order, and the order matters. March with peace keeps the
    // battle state because a battle came before it, and only idle with peace ends it. A broken
    // army has no rows left, and a later fight does not bring them back.
    const struct {
        Unit::EState state;
        Unit::EBattle battle;
        const ComponentType* shown;
        std::vector<int> lines;
    } steps[] = {
        {Unit::eMarch, Unit::eFighting, StateOf<TeamDefaultState>(), column},
        {Unit::eIdle, Unit::eCounter, StateOf<TeamBattleState>(), merged},
        {Unit::eIdle, Unit::eFighting, StateOf<TeamBattleState>(), merged},
        {Unit::eTransformer, Unit::eFighting, StateOf<TeamBattleState>(), merged},
        {Unit::eIdle, Unit::eHold, StateOf<TeamBattleState>(), column},
        {Unit::eIdle, Unit::eFighting, StateOf<TeamBattleState>(), merged},
        {Unit::eMarch, Unit::ePeace, StateOf<TeamBattleState>(), column},
        {Unit::eIdle, Unit::ePeace, StateOf<TeamDefaultState>(), column},
        {Unit::eBroken, Unit::ePeace, StateOf<TeamBrokenState>(), {}},
        {Unit::eIdle, Unit::eFighting, StateOf<TeamBattleState>(), {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        Show(army, step.state, step.battle);
        EXPECT_EQ(army.currentControllerState(), step.shown);
        EXPECT_EQ(Lines(army), step.lines);
    }
}

TEST_F(Armies, TheColumnStandsFrontToBackInItsColourAndThinsOutBehindTheHero) {
    ArmyUnit &army = Raise(kPlayer, {10, 0, 10}), &siege = Raise(kEnemy, {40, 0, 10}, kCatapults);
    army.RefreshFormation();
    // Half the depth of the column: 1.5 behind the hero and 1.05 for each of three soldier rows
    // make 4.65, so the radius is 2.325. The hero stands at +2.325 and the next row at 0.825.
    EXPECT_FLOAT_EQ(army.radius(), (1.5f + 3 * 1.05f) / 2);
    EXPECT_FLOAT_EQ(army.formationGroups()[0]->Object().LocalPosition().z, army.radius());
    EXPECT_FLOAT_EQ(army.formationGroups()[1]->Object().LocalPosition().z, army.radius() - 1.5f);

    const auto cloth = [](const ArmyUnit& of) {
        return HeroOf(of).model()->Find("team")->GetComponent<SpriteRenderer>()->GetColor().ToHex();
    };
    EXPECT_EQ(cloth(army), Palette::Parse("force_blue")->ToHex());
    EXPECT_EQ(cloth(siege), Palette::Parse("force_red")->ToHex());

    // The ratio is not a plain share of the figures: 0.4 leaves 7 of the 12 soldiers, taken away
    // from the back. The hero stays even at a ratio below zero.
    army.SetDisplayRatio(0.4f);
    siege.SetDisplayRatio(0.4f);
    EXPECT_THAT(Lines(army), ElementsAre(1, 4, 3, 0));
    EXPECT_THAT(Lines(siege), ElementsAre(1, 2, 1, 0));
    army.SetDisplayRatio(-0.05f);
    EXPECT_THAT(Lines(army), ElementsAre(1, 0, 0, 0));
}

TEST_F(Armies, AMarchEndsAtItsDestinationOrWhereABattleStopsIt) {
    ArmyUnit &army = Raise(kPlayer, {10, 0, 10}), &enemy = Raise(kEnemy, {90, 0, -90});
    army.SetMovingPos({});
    EXPECT_EQ(army.currentControllerState(), StateOf<TeamDefaultState>());

    RequestCommand::SendMarch(army.uid(), ToVector3s({10, 0, 60}), true);
    RunSeconds(1);
    // A new order replaces the one under way, so one marker is left and it stands at the second
    // destination.
    RequestCommand::SendMarch(army.uid(), ToVector3s({16, 0, 10}), true);
    RunSeconds(1);
    EXPECT_EQ(army.currentControllerState(), StateOf<TeamMarchState>());
    ASSERT_EQ(Effects(Orv::GameConfig::FX_fight_point_player).size(), 1);
    EXPECT_NEAR(Effects(Orv::GameConfig::FX_fight_point_player)[0]->Position().x, 16, 0.01);
    RunSeconds(4);
    EXPECT_EQ(army.currentControllerState(), StateOf<TeamDefaultState>());
    EXPECT_EQ(army.state(), Unit::eIdle);
    EXPECT_LE(glm::distance(army.Object().Position(), Vec3(16, 0, 10)), 0.15f);
    EXPECT_LT(glm::distance(HeroOf(army).Object().Position(), HeroOf(army).tracingGO()->Position()), 0.01f);

    army.SetMovingPos({16, 0, 60});
    RunSeconds(1);
    // The target is set before the battle state, so the halted army has an enemy to turn to.
    army.SetTargetUID(enemy.uid());
    army.SetStateBattle(0);
    const Vec3 halt = army.Object().Position();
    RunSeconds(1);
    EXPECT_EQ(army.Object().Position(), halt);
    EXPECT_LT(Angle(army.Object().Forward(), enemy.Object().Position() - halt), 0.1f);
}

TEST_F(Armies, BecomesACampAndBackUnlessItIsInterrupted) {
    ArmyUnit& army = Raise(kPlayer, {10, 0, 10});
    const auto looksCamped = [&] {
        // Camp and figures must not show together or both be hidden, so every look also checks
        // that exactly one of them is on.
        EXPECT_NE(army.campModel()->ActiveSelf(), HeroOf(army).Object().ActiveSelf());
        return army.campModel()->ActiveSelf();
    };
    army.campModel()->SetActive(false);
    // Turned away from the world's forward, so the check on the camp's direction shows that the
    // camp ignores the army's heading.
    army.Object().SetEulerAngles({0, 70, 0});

    RequestCommand::StartCamp(army.uid());
    RunSeconds(1);
    EXPECT_EQ(army.currentControllerState(), StateOf<TeamTransformerState>());
    // Comes one second into the change and calls it off: four seconds later there is still no
    // camp.
    army.SetStateCounter(5);
    RunSeconds(4);
    EXPECT_FALSE(looksCamped());

    army.SetStateTransformer(true, 1);
    RunSeconds(1.1f);
    EXPECT_TRUE(looksCamped());
    EXPECT_LT(Angle(army.campModel()->Forward(), kForward), 0.1f);

    RequestCommand::CloseCamping(army.uid());
    RunSeconds(5);
    EXPECT_FALSE(looksCamped());
}

TEST_F(Armies, TwoArmiesFightUntilOneBreaksAndItsFiguresVanish) {
    // A Ref turns false once its object is destroyed, which the loop and the last checks rely on,
    // since the beaten army goes away during the test.
    const Ref<ArmyUnit> strong = &Raise(kPlayer, {10, 0, 10}, kLancers, 900), weak = &Raise(kEnemy, {25, 0, 10});
    const Ref<World::Actor> fallenHero = &HeroOf(*weak);
    // No object has this uid. The order must do no harm, and the next one must still be taken.
    strong->AttackTarget(-5);
    strong->AttackTarget(weak->uid());

    size_t fewest = 99;
    for (int second = 0; second < 120 && weak && weak->state() != Unit::eBroken; ++second) {
        // Overwritten each second, so after the loop it holds the number of rows still manned when
        // last looked at before the break. Starting at 99 makes the check fail if the loop does
        // not run.
        fewest = std::ranges::count_if(Lines(*weak), [](int line) { return line > 0; });
        RunSeconds(1);
    }
    EXPECT_LE(fewest, 2);
    RunSeconds(6);
    EXPECT_FALSE(fallenHero);
    EXPECT_EQ(strong->currentControllerState(), StateOf<TeamDefaultState>());
    // The hero alone in the first row means the rows have split again after the fight.
    EXPECT_EQ(Lines(*strong).front(), 1);
}

TEST_F(Armies, ABattleGoesOnAfterAReload) {
    const int ours = Raise(kPlayer, {10, 0, 10}, kSwordsmen, 900).uid();
    ArmyUnit& enemy = Raise(kEnemy, {10, 0, 20}, kSwordsmen, 900);
    const int theirs = enemy.uid();
    enemy.AttackTarget(ours);
    RunSeconds(6);
    Orv::Data::Database().SaveDB();
    // Loading another scene destroys both armies, so only their uids are used from here on. The
    // save has to come before it.
    Scenes::LoadNow("Empty");
    ASSERT_TRUE(Orv::Data::Database().LoadDB(kPlayer));
    EnterWorld();

    const int hp = WorldObjects().GetObjectData(ours)->HP();
    RunSeconds(4);
    // Nobody orders the attack again after the load, so a loss of health shows that the fight
    // itself was restored.
    EXPECT_LT(WorldObjects().GetObjectData(ours)->HP(), hp);
    for (const int uid : {ours, theirs}) {
        const ArmyUnit& army = *WorldObjects().GetObjectData(uid)->ModelRoot()->GetComponent<ArmyUnit>();
        const auto& figure = *HeroOf(army).model()->GetComponent<Qv::TwoD::SpriteAnimatorController>();
        EXPECT_EQ(army.currentControllerState(), StateOf<TeamBattleState>());
        EXPECT_EQ(figure.currentAnimation(), "attack");
        // The enemy stands at the higher z, so the two figures look in opposite directions, 0 and
        // 4.
        EXPECT_EQ(figure.direction(), uid == ours ? 0 : 4);
    }
}

TEST_F(Armies, TwoHundredLeaveNothingBehindWhateverTheyWereDoing) {
    const auto wave = [] {
        std::vector<WorldObjectPtr> armies;
        for (int i = 0; i < 50; ++i) {
            // Integer division puts neighbours at the same x: armies 0 and 1 stand at -250, 48 and
            // 49 at 230, player at z 0 and enemy at z 6.
            armies.push_back(AddArmy(i % 2 ? kEnemy : kPlayer, {i / 2 * 20 - 250, 0, i % 2 * 6}, kSwordsmen, 170));
        }
        // In every ten armies, one attacks its neighbour, one marches, one makes camp, one joins
        // the marching army and one is broken, so the removal below catches them in the middle of
        // it.
        for (int i = 0; i < 50; i += 10) {
            RequestCommand::AttackTarget(armies[i]->UID(), armies[i + 1]->UID());
            RequestCommand::SendMarch(armies[i + 2]->UID(), ToVector3s({0, 0, 200}), true);
            RequestCommand::StartCamp(armies[i + 4]->UID());
            RequestCommand::SendConflunces(armies[i + 6]->UID(), armies[i + 2]->UID());
            Change(armies[i + 7], [](Unit& unit) { unit.set_state(Unit::eBroken); });
        }
        RunSeconds(2.5f);
        for (const WorldObjectPtr& army : armies) Remove(army);
        RunSeconds(6);
    };
    // What waits in a pool is switched off below it, and is not counted.
    const auto liveObjects = [] {
        // A std::function, because a lambda held by auto cannot name itself to recurse.
        const std::function<size_t(const SceneObject&)> count = [&count](const SceneObject& object) {
            size_t total = 1;
            const bool isPool = object.GetComponent<Pool>();
            for (const SceneObject* child : object.Children())
                total += isPool && !child->ActiveSelf() ? 0 : count(*child);
            return total;
        };
        size_t total = 0;
        for (const SceneObject* root : Scenes::Roots()) total += count(*root);
        return total;
    };
    wave();
    // Measured after a first wave, which fills the pools and creates whatever is kept for good.
    // Three more waves, 200 armies in all, must add nothing.
    const size_t before = liveObjects();
    for (int i = 0; i < 3; ++i) wave();
    EXPECT_EQ(liveObjects(), before);
    for (const int effect : {World::Actor::spawnMoveFxID, 21, 35, Orv::GameConfig::FX_fight_point_player}) {
        EXPECT_THAT(Effects(effect), testing::IsEmpty()) << effect;
    }
}

TEST_F(Armies, FollowersFanOutAtTheLeadersSpeedUntilItBreaks) {
    ArmyUnit& leader = Raise(kPlayer, {10, 0, 10});
    ArmyUnit* followers[] = {&Raise(kPlayer, {5, 0, 0}, kLancers), &Raise(kPlayer, {15, 0, 0}, kLancers)};
    leader.Object().SetRotation(Quat());
    const float ownSpeed = followers[0]->speed();
    for (ArmyUnit* follower : followers) follower->GetComponent<TeamConnection>()->SetLeaderUnit(&leader);
    EXPECT_EQ(followers[0]->speed(), leader.speed());

    RunSeconds(8);
    // The places lie 4 to either side of the leader and 6.93 behind it, which is a distance of 8
    // at 30 degrees. The follower linked first gets the side of higher x, although it started on
    // the other.
    EXPECT_LT(glm::distance(followers[0]->Object().Position(), Vec3(14, 0, 3.07f)), 0.25f);
    EXPECT_LT(glm::distance(followers[1]->Object().Position(), Vec3(6, 0, 3.07f)), 0.25f);
    EXPECT_EQ(followers[0]->state(), Unit::eIdle);

    Show(leader, Unit::eBroken, Unit::ePeace);
    EXPECT_THAT(leader.GetComponent<TeamConnection>()->children(), testing::IsEmpty());
    EXPECT_FALSE(followers[0]->GetComponent<TeamConnection>()->Enabled());
    EXPECT_FLOAT_EQ(followers[0]->speed(), ownSpeed);
}

TEST_F(Armies, FollowersShareTheLeadersTargetOrSpreadFromTheSecondNearest) {
    ArmyUnit& leader = Raise(kPlayer, {10, 0, 10});
    ArmyUnit &first = Raise(kPlayer, {5, 0, 0}), &second = Raise(kPlayer, {15, 0, 0});
    for (ArmyUnit* follower : {&first, &second}) follower->GetComponent<TeamConnection>()->SetLeaderUnit(&leader);
    const int near = Raise(kEnemy, {60, 0, 10}).uid(), beside = Raise(kEnemy, {70, 0, 10}).uid();
    const int far = Raise(kEnemy, {120, 0, 10}).uid();

    Show(leader, Unit::eIdle, Unit::eFighting, far);
    EXPECT_THAT((std::array{MarchTargetOf(first), MarchTargetOf(second)}), ElementsAre(far, far));
    EXPECT_FALSE(first.GetComponent<TeamConnection>()->isTracingLeader());
    Show(leader, Unit::eIdle, Unit::eFighting, near, true);
    // With spreading, the follower linked first takes the enemy at 70 and the second the leader's
    // own target at 60. The one at 120 is left alone.
    EXPECT_THAT((std::array{MarchTargetOf(first), MarchTargetOf(second)}), ElementsAre(beside, near));

    // No object has uid 9999, and each of the two followers reports that once.
    Show(leader, Unit::eIdle, Unit::eFighting, 9999, true);
    EXPECT_EQ(TakeErrors().size(), 2);
    Show(leader, Unit::eIdle, Unit::eCounter);
    EXPECT_TRUE(first.GetComponent<TeamConnection>()->isTracingLeader());
}

}  // namespace
