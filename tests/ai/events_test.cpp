/*
 * Plays scripted stage events in a small made-up world and checks what they do to channels, gold,
 * spawners and the save. The fixture installs JSON tables for one stage, enters the world and
 * plays a first group, which brings in both enemy spawners. A test then starts a group of action
 * rows with Play, lets game time pass with RunSeconds and reads the result through the static
 * helpers. Checks depend on the time run, because some steps make the rest of their group wait.
 */
#include "ai/events/world_event_action.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/time/time.hpp"
#include "interaction/input_system.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "support/world_test.hpp"
#include "widgets/stage/victory_widget.hpp"
#include "world/hex/hex_utility.hpp"

namespace Testing {
namespace {

using namespace Orv;
using Data::Database;
using Engine::Vec3;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Lt;
using WorldEvents::ActionSequence;
using WorldEvents::WorldEvent;
using WorldEvents::WorldEventAction;

// A stage with two enemy armies, three areas that each let one kind of army in, and channel 7, which only a
// condition that never fires watches. The actions' groups are the tests' own.
class StageScript : public WorldTest {
protected:
    // These repeat ids from the JSON below and have to change with them: kEntries is the channel
    // the areas add to, kStayer and kLeaver are trigger rows 2 and 3, kAtFive is condition row 12.
    static constexpr int kStage = 97, kChannel = 7, kEntries = 30, kStayer = 2, kLeaver = 3, kAtFive = 12;
    static constexpr int kAnyArmy = 1, kRangers = 2, kArchers = 3;

    StageScript() {
        SetTable<Data::StageJsonData>(R"([{"stage_id": 97, "force_id": 1, "hero_id": 1, "culture_tree": 1}])");
        SetTable<Data::TriggerJsonData>(R"([
            {"id": 1, "stage_id": 97, "trigger_type": 1, "trigger_target_id": 1, "postion": "0,0", "force_id": 1},
            {"id": 2, "stage_id": 97, "trigger_type": 2, "trigger_target_id": 2101, "postion": "10,10", "force_id": 2,
             "ai_type": 1},
            {"id": 3, "stage_id": 97, "trigger_type": 2, "trigger_target_id": 2101, "postion": "14,10", "force_id": 2,
             "ai_type": 1}])");
        // The areas add 1, 10 and 100 to the same channel, so a single number tells which of them
        // counted: 112 is two entries in area 1 and one in each of the others.
        SetTable<Data::AreaTriggerJsonData>(R"([
            {"id": 1, "stage_id": 97, "postion": "-20,20", "radius": 10, "target_value_id": 30, "target_value": 1,
             "trigger_maxcount": 2, "force_id": 1},
            {"id": 2, "stage_id": 97, "postion": "-20,-20", "radius": 10, "target_value_id": 30, "target_value": 10,
             "hero_id": 2},
            {"id": 3, "stage_id": 97, "postion": "20,-20", "radius": 10, "target_value_id": 30, "target_value": 100,
             "soldier_type": 2}])");
        SetTable<Data::EventConditionJsonData>(R"([
            {"id": 11, "stage_id": 97, "condition_type": 1, "condition_traget": 7, "condition_value": 99, "action_id": 9711},
            {"id": 12, "stage_id": 97, "condition_type": 5, "condition_value": 5, "action_id": 9712},
            {"id": 13, "stage_id": 97, "condition_type": 3, "condition_traget": 30, "condition_value": -1, "action_id": 9713}])");
        // The two payments of 100000 are far larger than the other income in these tests, so a
        // comparison of gold is enough to tell whether such a step has run.
        SetTable<Data::EventActionJsonData>(R"([
            {"id": 1, "gorup_id": 9712, "action_type": 6, "value": 100000},
            {"id": 2, "gorup_id": 9701, "action_type": 10, "target_id": 2},
            {"id": 3, "gorup_id": 9701, "action_type": 10, "target_id": 3},
            {"id": 10, "gorup_id": 9702, "action_type": 5, "target_id": 7, "value": 2},
            {"id": 11, "gorup_id": 9702, "action_type": 6, "value": 250},
            {"id": 12, "gorup_id": 9702, "action_type": 7, "target_id": 2, "value": 3},
            {"id": 13, "gorup_id": 9702, "action_type": 8, "target_id": 12},
            {"id": 14, "gorup_id": 9702, "action_type": 9, "target_id": 3},
            {"id": 15, "gorup_id": 9702, "action_type": 12, "target_id": 13},
            {"id": 16, "gorup_id": 9702, "action_type": 13},
            {"id": 17, "gorup_id": 9702, "action_type": 17, "name": "the scouts are back"},
            {"id": 18, "gorup_id": 9702, "action_type": 19, "target_id": 23},
            {"id": 19, "gorup_id": 9702, "action_type": 20, "value": 1},
            {"id": 20, "gorup_id": 9702, "action_type": 14, "target_id": 410, "wait_complete": 1},
            {"id": 21, "gorup_id": 9702, "action_type": 16, "time": 1},
            {"id": 22, "gorup_id": 9702, "action_type": 20, "value": 0},
            {"id": 30, "gorup_id": 9703, "action_type": 11, "target_id": 1},
            {"id": 31, "gorup_id": 9703, "action_type": 11, "target_id": 2},
            {"id": 32, "gorup_id": 9703, "action_type": 11, "target_id": 3},
            {"id": 40, "gorup_id": 9704, "action_type": 5, "target_id": 7, "value": 1},
            {"id": 41, "gorup_id": 9704, "action_type": 16, "time": 4},
            {"id": 42, "gorup_id": 9704, "action_type": 5, "target_id": 7, "value": 10},
            {"id": 50, "gorup_id": 9705, "action_type": 16, "time": 0},
            {"id": 51, "gorup_id": 9705, "action_type": 6, "value": 100000},
            {"id": 52, "gorup_id": 9705, "action_type": 10, "target_id": 3},
            {"id": 60, "gorup_id": 9706, "action_type": 2, "postion": "a,3", "time": 0},
            {"id": 61, "gorup_id": 9706, "action_type": 4, "name": "1,x"},
            {"id": 62, "gorup_id": 9706, "action_type": 5, "target_id": 7, "value": 5}])");
        Database().SetStage(kStage);
        EnterWorld();
        Play(9701);
        RunSeconds(0.5f);
    }

    static WorldEvent& Events() { return *Database().WorldEvents(); }
    static int Channel(int id) { return Events().GetEventChannel().at(id).ValueNow; }
    static void Play(int group) { WorldEventAction::Instance().AddActionSequence(group, false); }
    static int Gold() { return Database().AttributeManager().PlayerGold(); }
    static Vec3 Hex(int x, int y) { return HexUtility::Hex2Position(x, y); }

    static bool Blocked() {
        const auto* blocker = SpawnSystem::GetUIWidget<ActionBlockInput>(SpawnConfig::UIWidgetEnum::ActionBlockInput);
        return blocker && blocker->Object().ActiveInHierarchy();
    }
};

TEST_F(StageScript, TheQuietActionsEachDoWhatTheirRowSays) {
    const int gold = Gold();
    // Fetched before the group runs, because its uid is needed for a lookup after the spawner is
    // gone.
    const UnitPtr leaver = Database().GetUnit(Events().SpawnerOfTrigger(kLeaver)->SpawnUnitUID());
    const size_t buffs = Database().AttributeManager().GetPlayerBuffTotalInfo().size();
    ASSERT_TRUE(leaver);
    Play(9702);
    RunSeconds(0.5f);
    EXPECT_EQ(Channel(kChannel), 2);
    EXPECT_THAT(Gold(), AllOf(Ge(gold + 250), Lt(gold + 300))) << "with the cities' income";
    EXPECT_EQ(Events().SpawnerOfTrigger(kStayer)->AI_Type, 3);
    EXPECT_FALSE(Events().SpawnerOfTrigger(kLeaver));
    EXPECT_FALSE(Database().GetUnit(leaver->uid()));
    EXPECT_GT(Database().AttributeManager().GetPlayerBuffTotalInfo().size(), buffs);
    EXPECT_THAT(LogLines(), Contains(HasSubstr("the scouts are back")));
    EXPECT_TRUE(Database().AttributeManager().IsLearnedTech(23));
    // Row 19 switches the block on and row 22 lifts it, with the one-second wait of row 21 between
    // them, so half a second in it still stands.
    EXPECT_TRUE(Blocked());

    RunSeconds(2);
    EXPECT_FALSE(Blocked());
    EXPECT_THAT(Events().RunningActionGroup, IsEmpty());
    // The timer of second 5 was switched off, so nothing pays for it.
    const int before = Gold();
    // By the end 0.5 + 0.5 + 2 + 6 = 9 seconds have been run, well past second 5. The limit of
    // 1000 leaves room for income but not for the 100000 of group 9712.
    RunSeconds(6);
    EXPECT_LT(Gold(), before + 1000);
    const auto& checkers = Events().GetEventChannel().at(WorldEvent::TimerEventID).Checkers();
    // Switching a condition off pauses its checker but keeps it in the list, so the search by
    // table id must still find it.
    EXPECT_TRUE(std::ranges::find(checkers, kAtFive, &WorldEvents::ActionChecker::EventTableID)->IsPaused);
}

TEST_F(StageScript, AnAreaCountsOnlyTheArmiesOfItsKindAndStopsWhenItsEntriesAreUsedUp) {
    // Not yet enabled.
    AddArmy(kPlayer, Hex(-20, 20));
    RunSeconds(0.5f);
    EXPECT_EQ(Channel(kEntries), 0);

    // The army placed earlier still stands in area 1 and is counted once the area is enabled,
    // without having to walk in again.
    Play(9703);
    RunSeconds(0.5f);
    EXPECT_EQ(Channel(kEntries), 1);
    // One unfitting army for each area: the wrong force in area 1, the wrong hero in area 2, the
    // wrong soldiers in area 3.
    AddArmy(kEnemy, Hex(-20, 20));
    AddArmy(kPlayer, Hex(-20, -20), kSwordsmen, 400, kWarden);
    AddArmy(kPlayer, Hex(20, -20), kSwordsmen);
    RunSeconds(0.5f);
    EXPECT_EQ(Channel(kEntries), 1);

    AddArmy(kPlayer, Hex(-20, 20));
    AddArmy(kPlayer, Hex(-20, -20), kSwordsmen, 400, kRanger);
    AddArmy(kPlayer, Hex(20, -20), kBowmen);
    RunSeconds(0.5f);
    EXPECT_EQ(Channel(kEntries), 112);
    AddArmy(kPlayer, Hex(-20, 20));
    RunSeconds(0.5f);
    EXPECT_EQ(Channel(kEntries), 112) << "area 1 has used up its two entries";
    // Areas 2 and 3 have no trigger_maxcount in their rows and are closed after a single entry.
    for (const int area : {kAnyArmy, kRangers, kArchers}) EXPECT_FALSE(Events().Areas().at(area).Enable);
}

TEST_F(StageScript, AGroupCutOffByALoadPlaysAgainFromItsFirstStep) {
    Play(9704);
    RunSeconds(1);
    EXPECT_EQ(Channel(kChannel), 1);
    EnterWorld();
    // The list of running groups outlives entering the world again, but the progress within a
    // group does not.
    EXPECT_THAT(Events().RunningActionGroup, ElementsAre(9704));
    RunSeconds(6);
    // 1 from before the load, then 1 and 10 from the full replay. Carrying on from the wait of row
    // 41 would give only 11.
    EXPECT_EQ(Channel(kChannel), 12) << "the first step is taken again";
    EXPECT_THAT(Events().RunningActionGroup, IsEmpty());
}

TEST_F(StageScript, AnObjectIsSwitchedOnAfterItsDelayEvenWhilePaused) {
    Engine::SceneObject* banner = Make("name: Banner");
    banner->SetActive(false);
    // Scaled time now stands still, so the banner can come on only if the sequence counts its
    // delay in unscaled time.
    Engine::Time::SetScale(0);
    ActionSequence* sequence = ActionSequence::Create(*Make("name: Script"));
    // Starts as true, so the check below also fails if the first action has not run at all.
    bool before = true;
    sequence->AddAction(WorldEvents::ActionUnit::Once("Check", [&] { before = banner->ActiveSelf(); }));
    sequence->AddAction(WorldEvents::OpenGameObjAction(banner, 0.5f));
    RunSeconds(0.4f);
    EXPECT_FALSE(before);
    EXPECT_FALSE(banner->ActiveSelf());
    RunSeconds(0.3f);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_TRUE(sequence->EmptyAction());
}

TEST_F(StageScript, PlayingAgainLeavesNothingOfTheLastAttemptActing) {
    // No time is run between this and the restart, so a step of group 9705 that outlived it would
    // show in the three seconds afterwards, as 100000 gold or a spawner for trigger 3.
    Play(9705);
    // The developer panel may show another stage's result.
    constexpr int kOtherStage = 1;
    // The widget is made for stage 1 while the database is on 97, and the restart has to go by the
    // database.
    VictoryWidget::Create(kOtherStage, {}, false, false)->OnReGame();
    RunSeconds(3);
    ASSERT_EQ(Database().Stage(), kStage);
    EXPECT_LT(Gold(), 100000);
    // The fixture had already brought this spawner in, so the restart must undo finished steps
    // too.
    EXPECT_FALSE(Events().SpawnerOfTrigger(kLeaver));
    EXPECT_THAT(Events().RunningActionGroup, IsEmpty());
    ASSERT_TRUE(Database().LoadDB(kPlayer)) << "the new attempt is saved at once";
    EXPECT_EQ(Database().Stage(), kStage);
}

TEST_F(StageScript, AStepWhosePlaceOrConversationsCannotBeReadIsNamedAndSkipped) {
    // Row 60 has a place that is not two numbers, row 61 a list with a letter in it. Each gives
    // one error, and row 62 still adds its 5, so an unreadable row does not end its group.
    Play(9706);
    RunSeconds(0.5f);
    EXPECT_EQ(Channel(kChannel), 5);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("row 60"), HasSubstr("event_action 61")));
}

}  // namespace
}  // namespace Testing
