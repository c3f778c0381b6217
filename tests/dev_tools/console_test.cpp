/*
 * Checks the developers' console from typed line to built command and through its history of
 * lines. The first tests call the static BuildCommand and look at its JSON and its type, with no
 * scene at all. The history tests put a DevPanels into a game, write to the input field, send it
 * and press the arrow keys.
 */
#include <gmock/gmock.h>

#include "engine/app/app.hpp"
#include "engine/scene/scenes.hpp"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "ui/dev/dev_panels.hpp"
#include "ui/dev/gm_widget.hpp"

namespace {

using Orv::GMWidget;

// Turns a refused line into "none", so that refusals fit the same table as commands.
std::string Built(std::string_view line) {
    const auto command = GMWidget::BuildCommand(line);
    return command ? command->json().Serialize() : "none";
}

TEST(Console, BuildsTheCommandOfEachLine) {
    // Words go to keys by their place. In the line with two spaces the empty word uses up the
    // first place, so 30 lands in Amount and 6 in OrvID. 4000000000 is beyond a signed 32-bit
    // number and must come through whole, and the 5 after reload_game_db is dropped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"gain_item 7", R"({"Command":"gain_item","ItemId":7})"},
        {"reset_achieve 2 9 4000000000", R"({"Command":"reset_achieve","Group":2,"ID":9,"OrvID":4000000000})"},
        {"broadcast 1 55 north gate", R"({"Command":"broadcast","Type":1,"StrID":55,"StrList":["north","gate"]})"},
        {"gain_resource 1 2 3 4 5", R"({"Command":"gain_resource","Grain":1,"Wood":2,"Gold":3,"Stone":4,"OrvID":5})"},
        {"reload_game_db 5", R"({"Command":"reload_game_db"})"},
        {"reset_city 12", R"({"Command":"reset_city","OrvID":12})"},
        // An empty word from two spaces, or one that is no number, leaves its key out.
        {"gain_friendship  30 6", R"({"Command":"gain_friendship","Amount":30,"OrvID":6})"},
        {"add_hero many", R"({"Command":"add_hero"})"},
        {"fly 1", "none"},
        {"", "none"},
    };
    for (const auto& [line, json] : cases) EXPECT_EQ(Built(line), json) << line;
}

TEST(Console, EachCommandWordBuildsAnObjectOfItsKind) {
    EXPECT_TRUE(std::dynamic_pointer_cast<GMWidget::ResetAchievement>(GMWidget::BuildCommand("reset_achieve 1 2 3")));
    EXPECT_TRUE(std::dynamic_pointer_cast<GMWidget::GainFriendShip>(GMWidget::BuildCommand("gain_friendship 4")));
    const auto plain = GMWidget::BuildCommand("reset_mall 3");
    ASSERT_TRUE(plain);
    // typeid of a reference to a polymorphic object gives the type it was built as. A cast to
    // BaseCmd would succeed for a derived command too and prove nothing.
    const GMWidget::BaseCmd& object = *plain;
    EXPECT_EQ(typeid(object), typeid(GMWidget::BaseCmd));
}

class ConsoleHistory : public Testing::GameTest {
protected:
    ConsoleHistory() {
        // The switch belongs to the application, not to the panels, so the destructor has to turn
        // it off again for the tests that follow.
        Engine::App::SetDevelopmentEnvironment(true);
        panels_ = Engine::SceneObject::Create("Panels")->AddComponent<Orv::DevPanels>();
        panels_->console.open = true;
        Testing::RunFrames();
    }
    ~ConsoleHistory() override { Engine::App::SetDevelopmentEnvironment(false); }

    void Send(std::string line) {
        console().inputField = std::move(line);
        console().OnSendClick();
    }
    GMWidget& console() { return panels_->console; }

    Orv::DevPanels* panels_;
};

// After three sends the history holds three lines at 0 to 2 and the empty slot at 3, where the
// index rests. Up goes 2, 1, 0 and then stays at 0; four times Down goes 1, 2, 3 and stays at 3.
TEST_F(ConsoleHistory, ArrowsWalkBackThroughTheLinesAndStopAtTheEmptySlot) {
    Testing::HitKey(Engine::Key::Up);
    EXPECT_EQ(console().commandHistoryIndex, 0);
    EXPECT_EQ(console().inputField, "");

    Send("add_hero 1");
    Send("nonsense");
    // A line that builds no command leaves lastCommand empty, yet it enters the history, as the
    // walk back shows.
    EXPECT_EQ(console().lastCommand, "");
    Send("learn_tech 4");
    EXPECT_EQ(console().inputField, "");
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr(R"({"Command":"learn_tech","TechID":4})")));

    const std::string back[] = {"learn_tech 4", "nonsense", "add_hero 1"};
    for (const std::string& line : back) {
        Testing::HitKey(Engine::Key::Up);
        EXPECT_EQ(console().inputField, line);
    }
    Testing::HitKey(Engine::Key::Up);
    EXPECT_EQ(console().inputField, "add_hero 1");

    for (int step = 0; step < 4; ++step) Testing::HitKey(Engine::Key::Down);
    EXPECT_EQ(console().inputField, "");
    EXPECT_EQ(console().commandHistoryIndex, 3);
}

TEST_F(ConsoleHistory, AnEmptyLineEntersNoHistory) {
    Send("");
    EXPECT_THAT(console().commandHistory, testing::ElementsAre(""));
    EXPECT_EQ(console().commandHistoryIndex, 0);
}

}  // namespace
