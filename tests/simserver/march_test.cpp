/*
 * Sends armies on marches and runs frames until they arrive, fight, enter a castle or lose their
 * goal. An order is answered at once and puts the army in the state eMarch; a march record then
 * steers the navigation agent frame by frame, and the march ends when that record is gone and the
 * state has changed. Orders and Position() are in world units, while messages and stored positions
 * hold thousandths. The tests look at both the unit and the messages heard, since clients learn of
 * a march only from the latter.
 */
#include "engine/navigation/navigation_agent.hpp"
#include "engine/navigation/navigation_obstacle.hpp"
#include "engine/time/time.hpp"
#include "server_test.hpp"

namespace Testing {
namespace {

MATCHER_P2(StandsAt, x, z, "") {
    *result_listener << "it stands at " << arg.Position().x << ", " << arg.Position().z;
    return glm::distance(arg.Position(), Vec3(x, 0, z)) < 0.01f;
}

class March : public ServerTest {
protected:
    March() { StartClock(); }

    static NE_MarchS Order(const UnitPtr& army, Vec3 goal, int target = 0, bool allTheWay = false) {
        NE_MarchS reply;
        // The answer must come before this call returns: the callback writes to a local variable,
        // and a later answer would leave the reply at its defaults.
        RequestCommand::AttackTargetAfterMarch(army->uid(), target, ToVector3s(goal), allTheWay,
                                               [&](const NE_MarchS& answer) { reply = answer; });
        return reply;
    }

    static void Against(const UnitPtr& army, const UnitPtr& target) { Order(army, target.Position(), target->uid()); }

    static void RunWhileMarching(const UnitPtr& army) {
        // The limit of 2000 frames turns a march that never ends into a failed check below, since
        // its record would still be there, instead of a test that hangs.
        for (int frame = 0; frame < 2000 && army->state() == Unit::eMarch; ++frame) RunFrames();
        EXPECT_FALSE(Database().GetMarchBehaviour(army->uid()));
    }

    static void Block(Vec3 position) {
        Engine::SceneObject* building = Engine::SceneObject::Create("Building");
        building->SetPosition(position);
        building->AddComponent<Engine::NavigationObstacle>()->SetRadius(5);
    }
};

TEST_F(March, SetsOffAfterATenthOfASecondAndGoesRoundObstacles) {
    Block({});
    const UnitPtr army = AddArmy(kPlayer, {-10, 0, 0});
    Heard();
    EXPECT_EQ(Order(army, {10, 0, 0}).endpos(), MakeVector3s(10000, 0, 0));
    EXPECT_THAT(Heard(), ElementsAre("update 101 eMarch"));
    EXPECT_TRUE(army->ismanualchangepath());
    RunFrames(4);
    EXPECT_FALSE(army.agent()->HasPath());

    // Starts at the army's own distance from the obstacle. The straight way leads through its
    // centre, so a closest approach near 5.5 proves a detour round the radius of 5.
    float nearest = 10;
    for (int frame = 0; frame < 360; ++frame) {
        RunFrames();
        nearest = std::min(nearest, glm::length(army.Position()));
    }
    EXPECT_NEAR(nearest, 5.5f, 1);
    EXPECT_THAT(army, StandsAt(10, 0));
    EXPECT_THAT(Heard(), ElementsAre("update 101 eIdle"));
}

TEST_F(March, EndsAsNearAsItCanWhenItsGoalIsBuiltOver) {
    const UnitPtr army = AddArmy(kPlayer, {});
    Order(army, {20, 0, 0});
    RunSeconds(1);
    Block({20, 0, 0});
    RunWhileMarching(army);
    EXPECT_NEAR(glm::distance(army.Position(), Vec3(20, 0, 0)), 5.5f, 1);
}

TEST_F(March, ABadOrderLeavesTheArmyWhereItIs) {
    const UnitPtr army = AddArmy(kPlayer, {});
    Order(army, {20, 0, 0});
    RunSeconds(1);
    Heard();

    NE_MarchC aimless;
    aimless.set_uid(army->uid());
    EXPECT_EQ(Ask(aimless).result(), eSysFail);
    // A unit that was never stored cannot march. Neither failed order touches the march already
    // under way.
    EXPECT_EQ(Order(UnitPtr::Make(), {1, 0, 0}).result(), eSysFail);
    EXPECT_EQ(army->state(), Unit::eMarch);

    // A goal off the map is not an error: the order succeeds, names the army's own place as the
    // end point and halts it there without an update message.
    const NE_MarchS offTheMap = Order(army, {500, 0, 0});
    EXPECT_EQ(offTheMap.result(), eSucceed);
    EXPECT_EQ(offTheMap.endpos(), ToVector3s(army.agent()->Position()));
    EXPECT_EQ(army->state(), Unit::eIdle);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(March, StopsInReachOfItsTargetAndAttacks) {
    const UnitPtr archer = AddArmy(kPlayer, {}, kArcher), enemy = AddArmy(kEnemy, {20, 0, 0});
    EXPECT_EQ(Order(archer, enemy.Position(), enemy->uid(), true).endpos(), enemy->pos());
    Against(archer, enemy);
    RunWhileMarching(archer);
    // The archer halts 12 short of the enemy at 20, inside its attack range of 14. The order
    // before, with allTheWay set, had the enemy's own position as its end.
    EXPECT_THAT(archer, StandsAt(8, 0));
    EXPECT_EQ(archer->attacktargetuid(), enemy->uid());
}

TEST_F(March, ChasesAMovingTargetAndFightsOnlyAnEnemy) {
    for (const int64_t owner : {kEnemy, kPlayer}) {
        const float lane = owner == kEnemy ? -50 : 50;
        const UnitPtr rider = AddArmy(kPlayer, {-20, 0, lane}, kRider), prey = AddArmy(owner, {0, 0, lane});
        // A row id that happens to equal the chaser's uid means nothing.
        prey->set_id(rider->uid());
        Order(prey, {90, 0, lane});
        Against(rider, prey);
        RunWhileMarching(rider);
        // The prey started at 0, so a rider that only went to the place given in its order would
        // have halted before reaching it.
        EXPECT_GT(rider.Position().x, 5);
        EXPECT_NEAR(glm::distance(rider.Position(), prey.agent()->Position()), 4.4f, 0.2f);
        EXPECT_EQ(rider->battle() != Unit::ePeace, owner == kEnemy);
    }
}

TEST_F(March, HaltsWhenItsTargetIsGone) {
    const UnitPtr army = AddArmy(kPlayer, {}), enemy = AddArmy(kEnemy, {50, 0, 0});
    Against(army, enemy);
    RunSeconds(1);
    Server().DeleteUnit(enemy->uid());
    RunSeconds(1);
    EXPECT_EQ(army->state(), Unit::eIdle);
    EXPECT_NEAR(army.Position().x, 4.5f, 0.3f);
    EXPECT_EQ(army->end_pos(), ToVector3s(army.agent()->Position()));
}

TEST_F(March, AnOrderGivenOnArrivalIsKept) {
    const UnitPtr army = AddArmy(kPlayer, {}), doomed = AddArmy(kPlayer, {0, 0, 9});
    Listen<NE_UpdateUnitS>(eNE_UpdateUnitS, [&](const auto& update) {
        // The check on doomed lets this run once, since the army's second arrival sends eIdle as
        // well. It removes one march and replaces another from inside the arrival message, so the
        // code that ends the march must not discard the new order afterwards.
        if (update.unit().state() != Unit::eIdle || !Database().IsStored(doomed)) return;
        Server().DeleteUnit(doomed->uid());
        Order(army, {5, 0, 5});
    });
    Order(army, {5, 0, 0});
    Order(doomed, {5, 0, 9});
    RunSeconds(3);
    EXPECT_THAT(army, StandsAt(5, 5));
    EXPECT_EQ(army->state(), Unit::eIdle);
    EXPECT_THAT(Heard("update 102"), ElementsAre("update 102 eMarch"));
}

TEST_F(March, IntoItsOwnCastleDisbandsTheArmyAndRefundsOnlyThePlayer) {
    for (const int64_t owner : {kPlayer, kEnemy}) {
        const UnitPtr castle = AddCastle(owner, 4, owner == kPlayer ? 2 : 8);
        Attributes().RemoveUnitBuff(castle->uid());
        const UnitPtr army = AddArmy(owner, castle.Position() + Vec3(8, 0, 0), kInfantry, 100);
        army->set_hp(1);
        Against(army, castle);
        Heard();
        RunWhileMarching(army);

        const std::string entered = fmt::format(" {} eEnterStronghold", army->uid());
        Lines expected = {"update" + entered, "delete" + entered, "update" + entered};
        // The gold comes after the update and before the deletion. One more update follows the
        // deletion, so a listener may hear of a uid that is no longer stored.
        if (owner == kPlayer) expected.insert(expected.begin() + 1, "UpdateGold 1200");
        EXPECT_EQ(Heard(), expected);
        const auto* home = Database().GetStrongholdInfo(castle->uid());
        ASSERT_TRUE(home);
        EXPECT_EQ(home->owner, owner);
        EXPECT_THAT(home->heros, ElementsAre(kPlainHero));
    }
}

TEST_F(March, WaitsForAnAgentWhichIsHeardAgainAfterASceneSwitch) {
    const UnitPtr army = AddArmy(kPlayer, {});
    Order(army, {5, 0, 0});
    // Without its agent the army can neither move nor arrive, so the march waits in eMarch until
    // Start() has set the scene up again.
    army.agent()->Object().DestroyNow();
    MessageSystem::ClearMessageAndListener();
    RunSeconds(2);
    EXPECT_EQ(army->state(), Unit::eMarch);

    Start();
    RunWhileMarching(army);
    EXPECT_THAT(army, StandsAt(5, 0));
}

// The record knows its end point only once a path or its coordinates give one; until then an agent is not sent.
TEST_F(March, ARecordSendsItsAgentToItsEndPointOnceItHasOne) {
    const UnitPtr army = AddArmy(kPlayer, {10, 0, 0});
    Data::MarchBehaviour march(army->uid(), 0, {}, {});
    EXPECT_EQ(march.targetPos(), Vec3(0));
    march.SetAgent(army.agent());
    // The record still reads its target as the origin, but the agent keeps its own place as
    // destination; sending it now would march the army to 0.
    EXPECT_LT(glm::distance(army.agent()->Destination(), Vec3(10, 0, 0)), 0.01f);

    march.SetPosX(3);
    march.SetPosY(0);
    march.SetPosZ(4);
    march.SetAgent(army.agent());
    EXPECT_LT(glm::distance(army.agent()->Destination(), Vec3(3, 0, 4)), 0.01f);
    EXPECT_FLOAT_EQ(march.remainDistance(), glm::distance(Vec3(3, 0, 4), army.agent()->Position()));
    // From the origin to 3, 4 is 5 units, and at a speed of 2.5 that takes 2 seconds.
    EXPECT_FLOAT_EQ(Data::MarchBehaviour::GetDistanceMarchSecond({}, MakeVector3s(3000, 0, 4000), 2.5f), 2);
}

TEST_F(March, HasArrivedWithinATenthOfAUnit) {
    const UnitPtr army = AddArmy(kPlayer, {});
    for (const auto& [x, arrived] : {std::pair(0.1f, true), std::pair(0.11f, false)}) {
        Data::MarchBehaviour march(army->uid(), 0, army.agent(), {{}, ToVector3s(Vec3(x, 0, 0))});
        EXPECT_EQ(march.CheckArrival(), arrived) << x;
    }
}

TEST_F(March, TheClockHealsThePlayersCastlesAndRunsOnceHoweverManyThereAre) {
    const UnitPtr mine = AddCastle(kPlayer, 2, 2), theirs = AddCastle(kEnemy, 12, 2);
    mine->set_hp(9700);
    theirs->set_hp(9700);
    // The fixture has already started a clock. If both counted, each second would pay twice and
    // the gold would not rise in steps of 4.
    StartClock();
    Heard();
    RunSeconds(1.1f);
    EXPECT_EQ(mine->hp(), 9900);

    Engine::Time::SetScale(0);
    RunSeconds(2);
    Engine::Time::SetScale(1);
    RunSeconds(2);
    // The pause adds nothing, so 1.1 + 2 seconds give three runs of 4 gold each. The castle goes
    // from 9700 to 9900 and then to its limit of 10000, and the third run has nothing to heal and
    // sends no update for it.
    EXPECT_THAT(Heard(), testing::UnorderedElementsAre("UpdateGold 1004", "update 101 eIdle", "UpdateGold 1008",
                                                       "update 101 eIdle", "UpdateGold 1012"));
    EXPECT_EQ(mine->hp(), 10000);
    EXPECT_EQ(theirs->hp(), 9700);
}

}  // namespace
}  // namespace Testing
