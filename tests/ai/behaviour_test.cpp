/*
 * Runs computer-controlled units through simulated seconds and checks whom they target, where they
 * stand and which state they are in. The Opponents fixture spawns armies through the trigger
 * table, while the stage tests feed JSON to a stage manager and then let time pass. Most checks
 * read the stored unit, not its view. The waits matter: they leave time for walking and for the AI
 * to decide, so changing a distance or a speed may require changing them too.
 */
#include "ai/ai_manager.hpp"
#include "ai/behaviours/fight_states.hpp"
#include "ai/behaviours/move_states.hpp"
#include "ai/stages/mystery_stage_manager.hpp"
#include "ai/stages/world_stage_manager.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/time/time.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "support/world_test.hpp"
#include "world/hex/hex_utility.hpp"

namespace Testing {
namespace {

using namespace Orv;
using Data::Database;
using Engine::Vec3;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Gives the tests a scripted army of a chosen AI type, a way to measure how far a unit has strayed
// and a way to kill one.
class Opponents : public WorldTest {
protected:
    // An army of force 2 on hex (10, 10).
    UnitPtr SpawnCampaignArmy(int aiType) {
        // Doubled braces come out as single ones in the JSON; the two empty pairs take the army id
        // and the AI type.
        SetTable<Data::TriggerJsonData>(fmt::format(
            R"([{{"id": 1, "trigger_type": 2, "trigger_target_id": {}, "postion": "10,10", "force_id": 2,
                 "ai_type": {}, "target_force": 1}}])",
            kReaverArmy, aiType));
        RunFrames();
        Database().WorldEvents()->AddSpawnTrigger(*DataSystem::GetData<Data::TriggerJsonData>(1));
        // No frame runs between the trigger and this line, so the army has to exist as soon as the
        // trigger is added.
        return Database().GetUnit(Database().WorldEvents()->SpawnerOfTrigger(1)->SpawnUnitUID());
    }

    static float Distance(const UnitPtr& unit, Vec3 point) {
        // Measures from the simulator's position, which doesn't depend on a view having caught up.
        return glm::distance(BattleSimulator::GetWorldPosition(unit), point);
    }

    static void Kill(int uid) {
        // Health and state change together in one step, so no update sees a unit with zero health
        // that is not yet broken.
        Change(WorldObjects().GetObjectData(uid), [](Unit& unit) { unit.set_hp(0), unit.set_state(Unit::eBroken); });
    }

    const Vec3 home = HexUtility::Hex2Position(10, 10);
};

TEST_F(Opponents, AGuardGoesForWhatComesNearAndThenReturns) {
    const UnitPtr guard = SpawnCampaignArmy(1);
    // An army 60 away must leave the guard within 0.1 of its hex. The one placed 14 away below
    // must draw it out, so its reach is tested from both sides.
    AddArmy(kPlayer, home + Vec3(0, 0, 60));
    RunSeconds(2);
    EXPECT_LT(Distance(guard, home), 0.1f);

    const WorldObjectPtr intruder = AddArmy(kPlayer, home + Vec3(14, 0, 0));
    RunSeconds(5);
    EXPECT_EQ(guard->attacktargetuid(), intruder->UID());
    // The target alone would not prove that the guard has moved, so it must also be more than 3
    // from home.
    EXPECT_GT(Distance(guard, home), 3);

    Remove(intruder);
    // With the intruder gone, the guard has 8 seconds to come back to within 1 of its post.
    RunSeconds(8);
    EXPECT_LT(Distance(guard, home), 1);
}

TEST_F(Opponents, AGuardTurnedRaiderMarchesOnTheCastleButNotWhilePaused) {
    const WorldObjectPtr castle = AddCastle(kPlayer, {16, 10});
    const UnitPtr raider = SpawnCampaignArmy(1);
    // The AI is changed while time stands still: the army has to accept the new type without
    // taking a step. Once the scale is 1 again, the same order must lead it to the castle.
    Engine::Time::SetScale(0);
    Database().WorldEvents()->ChangeArmyAI(1, 3);
    RunSeconds(1);
    EXPECT_LT(Distance(raider, home), 0.1f);
    Engine::Time::SetScale(1);
    RunSeconds(10);
    EXPECT_EQ(raider->attacktargetuid(), castle->UID());
}

TEST_F(Opponents, BarbariansAppearOnceAndATowerOpensFireByItself) {
    const WorldObjectPtr tower = AddBuilding(kPlayer, {10, 10}, kTower);
    const WorldObjectPtr passer = AddArmy(kEnemy, home + Vec3(10, 0, 0));
    RunSeconds(1.5f);
    const UnitList barbarians = Database().GetUnitsByType({Unit::eBarbarian});
    // Stops the test here if none appeared, because the next line takes the first element.
    ASSERT_FALSE(barbarians.empty());
    Kill(barbarians[0]->uid());
    RunSeconds(3);
    // Three seconds later there must be exactly one fewer: of four barbarians three remain, with
    // no replacement for the dead one.
    EXPECT_EQ(Database().GetUnitsByType({Unit::eBarbarian}).size(), barbarians.size() - 1);
    EXPECT_EQ(Stored(tower)->attacktargetuid(), passer->UID());
}

// Entry 1 is the valid one. Entry 2 names monster 1, entry 3 has two coordinates instead of three
// and entry 4 lies at 90000; each must be reported and left out. Entry 1 is also the VIP, and its
// death raises event 7, which is the custom end event. The same death could thus end the stage in
// two ways, and the expected log line says that it failed.
TEST_F(Opponents, AStoryStageDropsBadEntriesAndBooksADeathBeforeItsTrigger) {
    const MysteryStageData data = MysteryStageData::FromJson(R"({
        "VIP": 1, "EndGameConditions": 32, "FailedConditions": 8, "CustomEndGameEvent": {"SerID": 7, "Value": 1},
        "StageTimers": [{"StartByEvent": {"SerID": 9, "Value": 1}, "Sec": 0, "EventID": 7, "Patch": 1}],
        "AllArmySpawn": [
          {"SerID": 1, "MonsterID": 2101, "Army": 2, "SpawnPosition": [0, 0, 0], "DeadTrigger": [{"SerID": 7, "Value": 1}]},
          {"SerID": 2, "MonsterID": 1, "Army": 1, "SpawnPosition": [0, 0, 0]},
          {"SerID": 3, "MonsterID": 2101, "Army": 1, "SpawnPosition": [0, 0]},
          {"SerID": 4, "MonsterID": 2101, "Army": 1, "Ai": 1, "SpawnPosition": [90000, 0, 0]}]})",
                                                             "story");
    auto* stage = Make("name: stage")->AddComponent<MysteryStageManager>();
    stage->InitStage(&data);
    AIManager::Instance()->CreateMysteryAI(Database().GetAllPlayers(), {});
    RunSeconds(0.5f);
    // Exactly these three errors are accepted, in this order, so an extra complaint about another
    // part of the data fails the test.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("entry 2"), HasSubstr("entry 3"), HasSubstr("entry 4")));
    ASSERT_TRUE(stage->IsRunning());

    Kill(MysteryStageManager::GetSpawnUnitUID(1).value());
    // Checked without running a frame: the death itself has to end the stage.
    EXPECT_FALSE(stage->IsRunning());
    EXPECT_THAT(LogLines(), Contains(HasSubstr("秘境關卡：失敗")));
}

// Walks to its hex, is given a lock-on AI there and goes for the pilgrims of entry 1.
TEST_F(Opponents, AStoryAmbusherWalksToItsHexAndThenGoesForItsMark) {
    const MysteryStageData data = MysteryStageData::FromJson(R"({"AllArmySpawn": [
          {"SerID": 1, "MonsterID": 2101, "Army": 2, "SpawnPosition": [40000, 0, -5000]},
          {"SerID": 2, "MonsterID": 2101, "Army": 1, "Ai": 5, "AI_Value": [1], "AI_Position": [{"X": 2, "Y": 0}],
           "SpawnPosition": [4000, 0, -5000]}]})",
                                                             "story");
    auto* stage = Make("name: stage")->AddComponent<MysteryStageManager>();
    stage->InitStage(&data);
    AIManager::Instance()->CreateMysteryAI(Database().GetAllPlayers(), {});
    // If the entry has not spawned, value throws and the test fails there instead of going on with
    // a made-up uid.
    const auto unit = [](int serID) { return Database().GetUnit(MysteryStageManager::GetSpawnUnitUID(serID).value()); };
    RunSeconds(1);
    // After one second it is still on its way and must not have a mark yet; the eleven seconds
    // that follow cover the walk and the switch of AI.
    EXPECT_EQ(unit(2)->snipe_target_uid(), 0);
    RunSeconds(11);
    EXPECT_EQ(unit(2)->type(), Unit::eNPCArmy);
    EXPECT_EQ(unit(2)->snipe_target_uid(), unit(1)->uid()) << unit(2)->ShortDebugString();
}

// Three scripts run side by side. Entry 1 walks to a hex and is given mark 99, which no entry has,
// so it must turn to the final goal, building 5. Entry 2 names entry 1 and must end up with it as
// its parent. Entry 3 must make camp.
TEST_F(Opponents, AWorldScriptsArmiesUniteCampAndGoForTheirFinalGoal) {
    const MysteryStageData data = MysteryStageData::FromJson(R"({
        "NpcFinalGoal": [{"SerID": 5}],
        "AllArmySpawn": [
          {"SerID": 1, "MonsterID": 2101, "Army": 2, "Ai": 5, "AI_Value": [99], "AI_Position": [{"X": 2, "Y": 0}],
           "SpawnPosition": [4000, 0, -5000]},
          {"SerID": 2, "MonsterID": 2102, "Army": 2, "Ai": 7, "AI_Value": [1], "SpawnPosition": [0, 0, 5000]},
          {"SerID": 3, "MonsterID": 2101, "Army": 1, "Ai": 6, "AI_Position": [{"X": 30, "Y": 10}],
           "SpawnPosition": [125000, 0, -80000]}],
        "AllBuildingSpawn": [{"SerID": 5, "BuildingID": 31, "Team": 1, "SpawnPosition": [40000, 0, -5000]}]})",
                                                             "script");
    WorldStageManager::SwitchWorldStage(&data);
    RunSeconds(12);
    const auto unit = [](int serID) {
        return Database().GetUnit(WorldStageManager::Instance()->GetSpawnUnitUID(serID).value());
    };
    EXPECT_EQ(unit(2)->parentuid(), unit(1)->uid());
    EXPECT_EQ(unit(1)->attacktargetuid(), unit(5)->uid()) << unit(1)->ShortDebugString();
    EXPECT_TRUE(unit(3)->iscamp());
}

// Chases from its first tick, and rests once the chase is over.
class Chaser final : public AI_Behaviour_Base {
public:
    explicit Chaser(const UnitPtr& unit) : AI_Behaviour_Base(unit) {
        // Both ways out of the chase lead to the same idle state, so Detail shows whether the
        // chase has ended, whichever way it went.
        mChasingState.PeaseExitState = mChasingState.BattleExitState = &mIdleState;
        mNextState = &mChasingState;
    }

    void Tick(float seconds) {
        // Each round runs a frame and then one update of the behaviour. With a delta of 0.02,
        // Tick(5) makes about 250 rounds.
        for (float time = 0; time < seconds; time += Engine::Time::Delta()) RunFrames(), Update();
    }

private:
    ChasingState mChasingState{*this};
    IdleState mIdleState{*this};
};

TEST_F(Opponents, AChaseThatEndsWithNobodyInReachLooksAgainUntilThePeace) {
    // This unit is built by hand and has no enemies around it. While it is in eHold the chase must
    // still be going after five seconds; after the change to ePeace it must rest within 2.5.
    Unit record;
    record.set_uid(9001), record.set_hp(10), record.set_battle(Unit::eHold);
    const UnitPtr unit = UnitPtr::Make(record);
    Chaser chaser(unit);
    chaser.Tick(5);
    EXPECT_EQ(chaser.Detail, "追擊中...");

    unit->set_battle(Unit::ePeace);
    chaser.Tick(2.5f);
    EXPECT_EQ(chaser.Detail, "發呆中...");
}

}  // namespace
}  // namespace Testing
