/*
 * Runs a small stage built from JSON rows and follows its events from cause to effect. Kills, area
 * entries, castle counts and the clock change the values of numbered channels; a change tests the
 * checkers on that channel, and a checker that holds reports its action group once and is gone.
 * The fixture collects the reported groups, which lets the tests compare what fired and in which
 * order. Spawners and areas feed the channels and keep their own counts and timers, all of which a
 * save has to carry. The rows must be loaded before SetStage, which builds the events from them.
 */
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/io/resources.hpp"
#include "server_test.hpp"
#include "simserver/database/save_data.hpp"
#include "simserver/events/world_event.hpp"

namespace Testing {
namespace {

using namespace Orv::Data;
using WorldEvents::WorldEvent;
using SpawnState = WorldEvents::UnitSpawner::emSpawnState;

// Wraps the rows in the object with a "data" array that the loader expects. The doubled braces are
// literal ones in the fmt pattern; only the inner {} is replaced.
template <class Row>
void Table(std::string_view rows) {
    Engine::TextAsset text;
    text.bytes = fmt::format(R"({{"data": [{}]}})", rows);
    DataSystem::JsonManager().PremierLoadData<Row>(text);
}

// A stage whose player and enemy each have a castle, with an enemy army that comes back for three counted lives and
// an area that counts two entries. Channels 20 and 30 are watched only so that they exist.
class Stage : public ServerTest {
protected:
    static constexpr int kStage = 94, kChannel = 7, kDeaths = 20, kEntries = 30;
    static constexpr int kCastleTrigger = 1, kHorde = 4, kArea = 1, kLoot = 60;

    Stage() {
        Table<StageJsonData>(R"({"stage_id": 91, "force_id": 1, "hero_id": 1},
            {"stage_id": 94, "force_id": 1, "hero_id": 1, "win_condition": 4, "win_value": 3,
             "subwin_condition1": 1, "subwin_traget1": 7, "subwin_value1": 0, "lose_condition1": 5, "lose_value1": 0})");
        // Rows 1 to 3 are placed when the stage starts, but row 3 has no readable position and is
        // skipped. Row 4 has another trigger_type and waits until a test hands it to
        // AddSpawnTrigger.
        Table<TriggerJsonData>(R"(
            {"id": 1, "stage_id": 94, "trigger_type": 1, "trigger_target_id": 1, "postion": "10,2", "force_id": 1},
            {"id": 2, "stage_id": 94, "trigger_type": 1, "trigger_target_id": 1, "postion": "20,2", "force_id": 2},
            {"id": 3, "stage_id": 94, "trigger_type": 1, "trigger_target_id": 1, "postion": "x,8", "force_id": 2},
            {"id": 4, "stage_id": 94, "trigger_type": 2, "trigger_target_id": 1, "postion": "14,6", "force_id": 2,
             "rebirth": 1, "rebirth_maxcount": 3, "rebirth_time": 2, "target_value_id": 20, "target_value": 1,
             "ai_type": 3, "target_force": 1})");
        Table<BuildingSpawnJsonData>(R"(
            {"id": 1, "stage_id": 94, "building_id": 11, "postion": "12,2", "force_id": 1},
            {"id": 2, "stage_id": 94, "building_id": 11, "postion": "12,8", "force_id": 3})");
        // An entry into area 1 is worth 5 on channel 30, and two entries use it up. The position
        // of area 2 lacks its second number, so that row is skipped.
        Table<AreaTriggerJsonData>(R"(
            {"id": 1, "stage_id": 94, "postion": "14,6", "radius": 10, "target_value_id": 30, "target_value": 5,
             "trigger_maxcount": 2},
            {"id": 2, "stage_id": 94, "postion": "14", "target_value_id": 30})");
        // Row 16 makes no channel 8, and row 17 belongs to another stage; if it were taken in,
        // channel 7 would have four checkers instead of three.
        Table<EventConditionJsonData>(R"(
            {"id": 10, "stage_id": 94, "condition_type": 1, "condition_traget": 7, "condition_value": 0, "action_id": 510},
            {"id": 11, "stage_id": 94, "condition_type": 3, "condition_traget": 7, "condition_value": 1, "action_id": 511},
            {"id": 12, "stage_id": 94, "condition_type": 5, "condition_value": 0, "action_id": 512},
            {"id": 13, "stage_id": 94, "condition_type": 5, "condition_value": 2, "action_id": 513},
            {"id": 14, "stage_id": 94, "condition_type": 3, "condition_traget": 20, "condition_value": -1, "action_id": 514},
            {"id": 15, "stage_id": 94, "condition_type": 3, "condition_traget": 30, "condition_value": -1, "action_id": 515},
            {"id": 16, "stage_id": 94, "condition_type": 9, "condition_traget": 8, "action_id": 516},
            {"id": 17, "stage_id": 95, "condition_type": 1, "condition_traget": 7, "action_id": 517})");
        Table<MonsterJsonData>(R"({"id": 1, "hero_id_1": 2, "soldier_id_1": 1, "amount_1": 30, "drop_gold": 60})");

        // Listening starts before SetStage so that a group fired by the start itself would be seen
        // too.
        WorldEvent::GroupTriggered() += {this, [this](int group) { groups_.push_back(group); }};
        Database().SetStage(kStage);
        startErrors_ = TakeErrors();
    }

    static WorldEvent& Events() { return *Database().WorldEvents(); }
    // at() throws for an id without a channel, so a channel can be read here only if some
    // condition watches it.
    static int Channel(int id) { return Events().GetEventChannel().at(id).ValueNow; }
    // Takes the groups and leaves the list empty, so each expectation sees only what fired since
    // the last call.
    std::vector<int> Groups() { return std::exchange(groups_, {}); }

    // Asks the spawner afresh each time because every life is a new unit with a new uid. The
    // trigger must have been added first, or there is no spawner to ask.
    static UnitPtr Horde() { return Database().GetUnit(Events().SpawnerOfTrigger(kHorde)->SpawnUnitUID()); }

    // As the action runner passes them on.
    static void Kill(const UnitPtr& victim, const UnitPtr& killer) {
        // The uid 999 belongs to no unit and stands for a killer that is gone. The kill is
        // reported while the victim is still stored, the deletion only after it has been removed.
        Events().UnitKilled(killer ? killer->uid() : 999, victim->uid());
        Server().DeleteUnit(victim->uid());
        Events().UnitDelete(victim->uid());
    }

    static void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) Events().UpdateTimer(seconds);
    }

    std::vector<int> groups_;
    std::vector<std::string> startErrors_;
};

TEST_F(Stage, StartsWithItsCastlesThenTheirBuildingsAndSkipsRowsThatCannotBePlaced) {
    EXPECT_THAT(startErrors_, ElementsAre(HasSubstr("row 3 of trigger_data"), HasSubstr("row 2 of area_trigger_data")));
    EXPECT_THAT(LogLines(), Contains(HasSubstr("Building_Spawn表ID 2 找不到最近勢力的Stronghold")));

    const UnitList castles = Database().GetUnitsByType({Unit::eCastle});
    ASSERT_EQ(castles.size(), 2u);
    EXPECT_TRUE(castles[0].isPlayer() && !castles[1].isPlayer());
    const UnitList buildings = Database().GetUnitsByType({Unit::eBuilding});
    ASSERT_EQ(buildings.size(), 1u);
    // Building row 1 goes to the player's castle at 10,2. Row 2 is for force 3, which has no
    // castle to attach it to, so it is logged and dropped.
    EXPECT_THAT(Attributes().GetStrongholdBuildings(castles[0]->uid()).value(), ElementsAre(buildings[0]->uid()));
    EXPECT_EQ(Events().SpawnerOfTrigger(kCastleTrigger)->State(), SpawnState::Alive);
    EXPECT_FALSE(Events().SpawnerOfTrigger(3) || Events().SpawnerOfTrigger(kHorde));
    EXPECT_EQ(Events().Areas().size(), 1u);
    EXPECT_THAT(Groups(), IsEmpty());

    // Only a change tests the checkers, and one castle is not none.
    Events().CheckStrongholdBelongToPlayer();
    EXPECT_EQ(Channel(WorldEvent::MyStrongholdCountChangeEventID), 1);
    EXPECT_THAT(Groups(), IsEmpty());
}

TEST_F(Stage, CheckersFireOnceOnAChangeTheLastAddedFirst) {
    EXPECT_THAT(Events().GetEventChannel().at(kChannel).Checkers(), testing::SizeIs(3));
    EXPECT_FALSE(Events().GetEventChannel().contains(8));
    // Adding 0 is no change, so the checkers are not even tested.
    Events().EventValueChange(kChannel, 0);
    EXPECT_THAT(Groups(), IsEmpty());
    Events().EventValueChange(kChannel, 1);
    // The stage's own win condition is added before the rows, so it comes last when the order is
    // reversed. All three fire on this one change and leave the channel without checkers, which is
    // why the value 5 below finds nothing to fire.
    EXPECT_THAT(Groups(), ElementsAre(511, 510, WorldEvent::WinActionGroup_Sub1));
    Events().EventValueSet(kChannel, 5);
    Events().EventValueChange(8, 1);
    EXPECT_THAT(Groups(), IsEmpty());
    EXPECT_THAT(Events().GetEventChannel().at(kChannel).Checkers(), IsEmpty());

    // A fired checker cannot be paused, nor a row with no channel; a paused one never fires.
    Events().PauseEventCheck(11);
    Events().PauseEventCheck(16);
    Events().PauseEventCheck(404);
    Events().PauseEventCheck(14);
    EXPECT_THAT(LogLines(), Contains("找不到對應的Checker (Event_Condition ID:16)"));
    EXPECT_THAT(LogLines(), Contains("Event Condition找不到對應的ID 404"));
    Events().EventValueSet(kDeaths, -1);
    EXPECT_THAT(Groups(), IsEmpty());

    WorldEvents::EventUnit channel;
    channel.AddChecker(1, WorldEvents::emOperator::LesserEqual, 2, 600, 0);
    channel.PauseChecker(1, true);
    channel.EventValueSet(2);
    EXPECT_THAT(Groups(), IsEmpty());
    // The value 2 already meets the condition of at most 2, and lifting the pause tests it at once
    // without waiting for another change. The channel belongs to no stage, yet its group reaches
    // the same listener.
    channel.PauseChecker(1, false);
    EXPECT_THAT(Groups(), ElementsAre(600));
    EXPECT_THAT(channel.Checkers(), IsEmpty());

    EXPECT_TRUE(Events().SetWinLoseState(WorldEvent::WinActionGroup_Sub2) &&
                Events().SetWinLoseState(WorldEvent::LoseActionGroup2));
    // Only the win and lose groups are taken; an ordinary action group such as 510 is turned down
    // and changes neither state.
    EXPECT_FALSE(Events().SetWinLoseState(510));
    EXPECT_THAT(Events().WinState(), ElementsAre(false, false, true));
    EXPECT_THAT(Events().LoseState(), ElementsAre(false, true));
}

// The clock's first step brings it from -1 to second 0; a step runs one second after the frame of the last.
TEST_F(Stage, TheClockFiresItsSecondsOnceAndEndsTheStageAfterItsSpan) {
    Frames(1, 0.5f);
    EXPECT_THAT(Groups(), ElementsAre(512));
    Frames(4, 0.5f);
    EXPECT_THAT(Groups(), ElementsAre(513));
    EXPECT_EQ(Events().EventTime(), 2);
    // With frames of 0.5 the clock steps at frames 1, 3, 5, 7 and 9, to the seconds 0 to 4. These
    // three frames reach second 3, which equals win_value and does not yet win; the next frame
    // brings 4, and the stage is won.
    Frames(3, 0.5f);
    EXPECT_THAT(Groups(), IsEmpty());
    Frames(1, 0.5f);
    EXPECT_THAT(Groups(), ElementsAre(WorldEvent::WinActionGroup_Main));
    // One frame of 0.6 is short of a second, and two make 1.2, enough for one step from 4 to 5.
    Frames(1, 0.6f);
    Frames(1, 0.6f);
    EXPECT_EQ(Events().EventTime(), 5);

    // A scaled time of 0 stands still.
    Frames(10, 0);
    EXPECT_EQ(Events().EventTime(), 5);

    // Without a watcher neither the clock nor the castle count has a channel.
    Database().SetStage(kFirstStage);
    Frames(3, 1);
    Events().CheckStrongholdBelongToPlayer();
    EXPECT_EQ(Events().EventTime(), 0);
    EXPECT_THAT(Events().GetEventChannel(), IsEmpty());
}

// Three counted lives: the first, and those after a kill by the player; one after another side's kill is free.
TEST_F(Stage, AnArmyComesBackForItsCountedLivesAndPaysForThePlayersKills) {
    Events().AddSpawnTrigger(*DataSystem::GetData<TriggerJsonData>(kHorde));
    Events().AddSpawnTrigger(*DataSystem::GetData<TriggerJsonData>(kHorde));
    EXPECT_THAT(LogLines(), Contains("SpawnList已經包含TriggerID 4 的Spawner"));
    const auto spawner = Events().SpawnerOfTrigger(kHorde);
    EXPECT_EQ(Horde()->owner(), kEnemy);
    EXPECT_THAT(Events().GetArmyAIInfo(Horde()->uid()).value(), ElementsAre(3, 1));
    EXPECT_EQ(ToVector3(Events().GetSpawnPos(Horde()->uid()).value()), ToVector3(Database().HexToVector3s(14, 6)));
    EXPECT_FALSE(Events().GetArmyAIInfo(999) || Events().GetSpawnPos(999));

    const UnitPtr mine = AddArmy(kPlayer, {}), theirs = AddArmy(kEnemy, {});
    const int gold = Attributes().PlayerGold();
    // A death with its killer gone is a mere removal, which keeps the last kill the player's.
    const std::pair<UnitPtr, SpawnState> deaths[] = {
        {theirs, SpawnState::DelaySpawn},
        {mine, SpawnState::DelaySpawn},
        {nullptr, SpawnState::DelaySpawn},
        {mine, SpawnState::AllSpawnDone},
    };
    std::vector<int> lives;
    // The first life is counted. The enemy's kill gives a free second one; the player's kill gives
    // the third, which is counted as number two; the mere removal gives the fourth, counted as
    // number three. With rebirth_maxcount 3 used up, the last kill ends the spawner. Each wait is
    // 1.5 + 0.5 = 2 seconds, the rebirth_time, and until it is over the spawner still names the
    // dead unit.
    for (const auto& [killer, after] : deaths) {
        lives.push_back(Horde()->uid());
        Kill(Horde(), killer);
        EXPECT_EQ(spawner->State(), after) << lives.size();
        Frames(1, 1.5f);
        EXPECT_EQ(spawner->SpawnUnitUID(), lives.back());
        Frames(1, 0.5f);
    }
    EXPECT_EQ(Channel(kDeaths), 3);
    // Only the two kills by the player's army pay, 60 each, so four deaths bring 120.
    EXPECT_EQ(Attributes().PlayerGold(), gold + 2 * kLoot);
    EXPECT_EQ(std::set(lives.begin(), lives.end()).size(), 4u);
    EXPECT_EQ(spawner->State(), SpawnState::AllSpawnDone);

    // Without rebirth a castle lives once, and its fall pays nothing.
    const auto keep = Events().SpawnerOfTrigger(kCastleTrigger);
    Events().UnitKilled(mine->uid(), keep->SpawnUnitUID());
    EXPECT_EQ(keep->State(), SpawnState::AllSpawnDone);
    EXPECT_EQ(Attributes().PlayerGold(), gold + 2 * kLoot);
}

TEST_F(Stage, ADeletedTriggerBreaksItsUnitAndNeverSpawnsAgain) {
    const UnitPtr castle = Database().GetUnit(Events().SpawnerOfTrigger(kCastleTrigger)->SpawnUnitUID());
    Heard();
    Events().DeleteSpawnTrigger(kCastleTrigger);
    // This trigger never spawned, so its deletion breaks no unit and sends no update, but its id
    // is remembered all the same and refused below.
    Events().DeleteSpawnTrigger(kHorde);
    EXPECT_THAT(Heard("update"), ElementsAre(fmt::format("update {} eBroken", castle->uid())));
    EXPECT_EQ(castle->hp(), 0);

    for (const int trigger : {kCastleTrigger, kHorde}) {
        Events().AddSpawnTrigger(*DataSystem::GetData<TriggerJsonData>(trigger));
        EXPECT_FALSE(Events().SpawnerOfTrigger(trigger));
        EXPECT_THAT(LogLines(), Contains(fmt::format("已被刪除的Trigger {}，無法重新啟動", trigger)));
    }
}

TEST_F(Stage, AnAreaCountsItsEntriesUntilTheyAreUsedUp) {
    EXPECT_FALSE(Events().UnitIntoArea(kArea, 1));
    Events().EnableAreaTrigger(kArea);
    EXPECT_TRUE(Events().UnitIntoArea(kArea, 1));
    // Unit 1 is already inside, so this is not a new entry and the channel stays at 5.
    EXPECT_TRUE(Events().UnitIntoArea(kArea, 1));
    EXPECT_EQ(Channel(kEntries), 5);
    Events().UnitLeaveArea(kArea, 1);
    // Having left, unit 1 counts again and brings the channel to 10. That was the last entry, and
    // the call already answers false, as it does for unit 2, which adds nothing.
    EXPECT_FALSE(Events().UnitIntoArea(kArea, 1));
    EXPECT_FALSE(Events().UnitIntoArea(kArea, 2));
    EXPECT_EQ(Channel(kEntries), 10);
    EXPECT_EQ(Events().Areas().at(kArea).mLeftTimes, 0);
    // An area that does not exist answers true, unlike one that is disabled or used up.
    EXPECT_TRUE(Events().UnitIntoArea(7, 1));
    Events().UnitLeaveArea(7, 1);
}

// Everything of the stage goes into the save, and comes back in order.
TEST_F(Stage, IsSavedWholeInMidCourse) {
    Events().AddSpawnTrigger(*DataSystem::GetData<TriggerJsonData>(kHorde));
    Kill(Horde(), nullptr);
    // Leaves two timers half run: the horde has waited 1.5 of its 2 seconds, and the clock stands
    // at second 1 with group 512 already fired.
    Frames(3, 0.5f);
    Events().EnableAreaTrigger(kArea);
    Events().UnitIntoArea(kArea, 3);
    Events().DeleteSpawnTrigger(2);
    Events().RunningActionGroup = {513, 512};
    Events().SetWinLoseState(WorldEvent::WinActionGroup_Sub1);
    Groups();

    Engine::RecordWriter before;
    before.Write(Events());
    ASSERT_TRUE(Database().SaveDB());
    // Another stage comes in between so that the load has to bring everything back and cannot find
    // it still in memory.
    Database().SetStage(kFirstStage);
    ASSERT_TRUE(Database().LoadDB(kPlayer));
    Engine::RecordWriter after;
    after.Write(Events());
    EXPECT_EQ(after.Bytes(), before.Bytes());
    EXPECT_EQ(Events().Stage(), kStage);

    // One more second completes both timers: the clock reaches 2 and fires 513, without repeating
    // 512, and the horde is alive again.
    Frames(2, 0.5f);
    EXPECT_THAT(Groups(), ElementsAre(513));
    EXPECT_EQ(Events().SpawnerOfTrigger(kHorde)->State(), SpawnState::Alive);
}

}  // namespace
}  // namespace Testing
