/*
 * Drives the event test panel as a tester would: it opens the panel through the debug options,
 * types into a row's inputs, presses its button and looks at the game's database for the effect.
 * The panel's list of event channels is checked through its filters, while shrunk and while
 * hidden. Most tests need the world that WorldTest sets up; the last runs in a plain game, where
 * world commands are refused but a stage can still be cleared.
 */
#include <gmock/gmock.h>

#include "data/rows/stage_rows.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/label.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "support/world_test.hpp"
#include "ui/dev/debug_options.hpp"
#include "ui/dev/event_test_widget.hpp"

namespace {

using namespace Engine;
using Orv::EventTestWidget;
using Orv::Data::Database;
using WorldEvents::WorldEvent;

// Gives the panel two frames to come up before it is handed out. The result can be null, and some
// callers assert on it first.
EventTestWidget* Open() {
    Orv::DebugOptions::Current().OpenEventTestUI();
    Testing::RunFrames(2);
    return EventTestWidget::Instance();
}

// Rows are found by their order under Content/Commands, so moving one breaks these tests. As used
// here, 0 gives gold, 1 a hero, 2 an army, 3 a technology, 4 a badge, 5 changes a channel, 7 sets
// the clock and 8 clears a stage. at() throws for a row that is not there.
SceneObject& Command(EventTestWidget& panel, int row) {
    return *panel.Object().Find("Content/Commands")->Children().at(static_cast<size_t>(row));
}

// Types the numbers into the row's inputs and presses its button.
void Execute(EventTestWidget& panel, int row, std::vector<std::string> inputs) {
    SceneObject& command = Command(panel, row);
    for (size_t index = 0; index < inputs.size(); ++index) {
        // The inputs are named from 1 on, while the vector counts from 0.
        command.Find(fmt::format("m_InputField_{}", index + 1))->GetComponent<Ui::TextField>()->SetText(inputs[index]);
    }
    command.Find("m_ExecuteBtn")->GetComponent<Ui::Button>()->Click();
    Testing::RunFrames();
}

std::vector<int> Shown(const EventTestWidget& panel) {
    std::vector<int> ids;
    for (const auto& info : panel.Displayed()) ids.push_back(info.EventID);
    return ids;
}

class EventTestPanel : public Testing::WorldTest {
protected:
    // Gives the list its content: a checker on the time and one each on channels 7 and 8. Channel
    // 8 gets the value 3 and channel 7 is left at zero, which is what tells them apart under the
    // zero filter.
    EventTestPanel() {
        const auto events = Database().WorldEvents();
        events->AddTimeChecker(1, 600, 900);
        events->AddEventChecker(2, 7, WorldEvents::emOperator::Equal, 50, 901);
        events->AddEventChecker(3, 8, WorldEvents::emOperator::Equal, 50, 902);
        events->EventValueSet(8, 3);
    }
};

TEST_F(EventTestPanel, ListsTheChannelsThroughItsFiltersAndFollowsChanges) {
    EventTestWidget* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ListShown());
    // The entry -999 stands for the stage clock and comes first, so in Displayed() index 0 is the
    // clock, 1 is channel 7 and 2 is channel 8.
    EXPECT_THAT(Shown(*panel), testing::ElementsAre(-999, 7, 8));

    auto* zero = panel->Object().Find("m_EventRectRoot/Column/m_ShowValueZero")->GetComponent<Ui::Toggle>();
    zero->SetOn(false);
    EXPECT_THAT(Shown(*panel), testing::ElementsAre(-999, 8));
    auto* focus = panel->Object().Find("m_EventRectRoot/Column/Focus/m_FocusEvent")->GetComponent<Ui::TextField>();
    focus->SetText("-999");
    panel->Object().Find("m_EventRectRoot/Column/Focus/m_FocusBtn")->GetComponent<Ui::Button>()->Click();
    EXPECT_THAT(Shown(*panel), testing::ElementsAre(-999));
    // The reset undoes both filters: the focus on -999 and the hidden zeros, as channel 7 is back.
    panel->OnEventDisplayReset();
    EXPECT_THAT(Shown(*panel), testing::ElementsAre(-999, 7, 8));

    // "事件條件" changes a channel; shrunk to its strip the panel still follows.
    panel->OnSizeChange();
    EXPECT_EQ(panel->Object().GetComponent<Ui::Box>()->AnchoredPosition().x,
              EventTestWidget::kStrip - panel->Object().GetComponent<Ui::Box>()->Size().x);
    Execute(*panel, 5, {"7", "4"});
    EXPECT_EQ(Database().WorldEvents()->GetEventChannel().at(7).ValueNow, 4);
    EXPECT_EQ(panel->Displayed().at(1).EventValue, 4);
    panel->OnSizeChange();
    EXPECT_EQ(panel->Object().GetComponent<Ui::Box>()->AnchoredPosition(), Vec2(0));

    // Hidden, the list keeps its data but shows no cell.
    panel->OnEventListShow();
    Execute(*panel, 5, {"7", "1"});
    EXPECT_FALSE(panel->ListShown());
    // The command has just given the channel another value, but 4 is what the list held when it
    // was hidden; it is not brought up to date until it is shown.
    EXPECT_EQ(panel->Displayed().at(1).EventValue, 4);

    // The result flags follow the stage's.
    Database().WorldEvents()->SetWinLoseState(WorldEvent::WinActionGroup_Main);
    Execute(*panel, 5, {"7", "0"});
    EXPECT_TRUE(panel->Object().Find("Content/Flags/Win/Socket/On")->ActiveSelf());
    EXPECT_FALSE(panel->Object().Find("Content/Flags/Lose1/Socket/On")->ActiveSelf());

    // "重設時間" sets the stage clock.
    panel->OnEventListShow();
    Execute(*panel, 7, {"120"});
    EXPECT_EQ(Database().WorldEvents()->EventTime(), 120);
    EXPECT_EQ(panel->Displayed().at(0).EventValue, 120);
    // This is the container of the cells. Its first child is the clock's cell, which shows a name
    // instead of the number -999.
    SceneObject* cell = panel->Object().Find("m_EventRectRoot/Column/m_EventReviewContainer/Viewport/Content");
    ASSERT_NE(cell, nullptr);
    ASSERT_FALSE(cell->Children().empty());
    EXPECT_EQ(cell->Children().front()->Find("m_ID")->GetComponent<Ui::Label>()->Text(), "事件 [關卡時間]");
}

TEST_F(EventTestPanel, WorldCommandsChangeTheStageAndIgnoreTextThatIsNoNumber) {
    EventTestWidget* panel = Open();
    auto& attributes = Database().AttributeManager();
    const int gold = attributes.PlayerGold();
    Execute(*panel, 0, {"250"});
    EXPECT_EQ(attributes.PlayerGold(), gold + 250);
    // Neither a word nor an empty input counts as an amount, not even as zero gold with an error
    // to follow; the sum stays at gold + 250.
    Execute(*panel, 0, {"lots"});
    Execute(*panel, 0, {""});
    EXPECT_EQ(attributes.PlayerGold(), gold + 250);
    // Taking more than there is stops at zero and does not leave a debt.
    Execute(*panel, 0, {"-999999"});
    EXPECT_EQ(attributes.PlayerGold(), 0);

    Execute(*panel, 3, {"1"});
    EXPECT_TRUE(attributes.IsLearnedTech(1));

    // An enemy army, at the hex, for the first player of another team.
    const auto& players = Database().GetAllPlayers();
    const auto other =
        std::ranges::find_if(players, [](const auto& player) { return player->TeamID != Database().PlayerTeamID(); });
    ASSERT_NE(other, players.end());
    const int64_t owner = (*other)->orvid;
    // Counted beforehand, as this owner may already have armies in the world.
    const size_t before = WorldObjects().GetArmyDatas(owner).size();
    Execute(*panel, 2, {std::to_string(kRaiders), "10", "10"});
    EXPECT_EQ(WorldObjects().GetArmyDatas(owner).size(), before + 1);

    panel->OnExit();
    Testing::RunFrames();
    EXPECT_FALSE(panel->Object().ActiveInHierarchy());
    // Closing hides the panel but keeps the object, so the instance is still the same one.
    EXPECT_EQ(EventTestWidget::Instance(), panel);
}

TEST_F(EventTestPanel, GivesAHeroToTheFirstCastleAndABadge) {
    EventTestWidget* panel = Open();
    // The hero is given to the player's first castle, so one must stand, and have had a frame,
    // before the command runs.
    AddCastle(kPlayer, {20, 20});
    Testing::RunFrames();
    Execute(*panel, 1, {std::to_string(kRanger)});
    ASSERT_NE(Database().OwnHeroIDs(), nullptr);
    EXPECT_THAT(*Database().OwnHeroIDs(), testing::Contains(kRanger));
    Execute(*panel, 4, {"1"});
    EXPECT_TRUE(Database().AttributeManager().HasBadge(1));
}

class EventTestPanelOutside : public Testing::GameTest {};

TEST_F(EventTestPanelOutside, RefusesWorldCommandsButClearsAStage) {
    // The table holds stage 91 alone. Clearing 92 therefore finds no row and brings up no victory
    // window, while 91 with 3 stars does.
    SetTable<Orv::Data::StageJsonData>(R"([{"stage_id": 91, "force_id": 1, "hero_id": 1, "culture_tree": 1}])");
    EventTestWidget* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int gold = Database().AttributeManager().PlayerGold();
    Execute(*panel, 0, {"250"});
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("請於遊戲進行中使用！")));
    EXPECT_EQ(Database().AttributeManager().PlayerGold(), gold);

    Execute(*panel, 8, {"92", "3"});
    EXPECT_EQ(Scenes::Find("VictoryWidget"), nullptr);
    Execute(*panel, 8, {"91", "3"});
    EXPECT_NE(Scenes::Find("VictoryWidget"), nullptr);
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("關卡91強制過關，狀況：3星")));
}

}  // namespace
