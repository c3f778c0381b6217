/*
 * Drives the story screen through a two-line conversation with game time stopped. The fixture
 * fills the conversation table before opening the screen, because opening starts from row 1 of
 * that table, and then runs enough frames for the first line to settle. The tests look up nodes in
 * the open screen, press answers by their text and read the callback's count to see whether the
 * conversation has ended.
 */
#include "data/rows/stage_rows.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/graphics/label.hpp"
#include "support/game_test.hpp"
#include "support/screen_text.hpp"
#include "ui/screens/ui_story.hpp"

namespace Testing {
namespace {

using namespace Engine;
using namespace Orv;

class Story : public GameTest {
protected:
    Story() {
        // Row 1 offers two answers, and only the second names a next row.
        SetTable<Data::ConversationJsonData>(R"([
            {"id": 1, "type": 1, "hero_id": 1, "name_id": 2001, "dialog": 11101, "option_dialog1": 500,
             "option_dialog2": 501, "option_next2": 2},
            {"id": 2, "type": 1, "hero_id": 2, "name_id": 2002, "dialog": 11102}])");
        Time::SetScale(0);
        UIStory::Open(1, {kApplication, [this] { ++finished; }});
        RunFrames(60);
    }

    static SceneObject& Node(std::string_view path) { return *UIStory::instance()->Object().Find(path); }

    int finished = 0;
};

TEST_F(Story, TheSpeakersNameArchesAcrossItsRibbon) {
    auto& name = *Node("Scene/Ribbon/_heroName").GetComponent<Ui::Label>();
    EXPECT_EQ(name.Text(), "Edric the Warden");
    // The lowest corner of what is drawn within that stretch of the box's width.
    const auto lowest = [&](float from, float to) {
        float low = std::numeric_limits<float>::max();
        for (const auto& vertex : name.GeometryAt(1).vertices) {
            if (vertex.position.x >= from && vertex.position.x < to) low = std::min(low, vertex.position.y);
        }
        return low;
    };
    // Both ends are compared: a name that was merely tilted would pass one check and fail the
    // other.
    EXPECT_GT(lowest(-10, 10), lowest(-100, -80) + 8) << "the middle stands higher than the ends";
    EXPECT_GT(lowest(-10, 10), lowest(80, 100) + 8);
}

TEST_F(Story, OnlyTheChosenAnswerAnimatesAwayAndASecondChoiceCountsForNothing) {
    EXPECT_TRUE(IsOnScreen("OK") && IsOnScreen("Cancel"));
    EXPECT_FALSE(Node("Scene/Answers/_option3").ActiveSelf());
    Press("Cancel");
    Press("OK");
    // Three frames catch the outro while it is still playing; the 60 further on let it end.
    RunFrames(3);
    const auto animator = [](int answer) {
        return Node(fmt::format("Scene/Answers/_option{}", answer)).GetComponent<Ui::Animator>();
    };
    // OK was pressed while Cancel's answer was already leaving, so its animator has not been
    // started.
    EXPECT_FALSE(animator(1)->Enabled());
    EXPECT_TRUE(animator(2)->Enabled() && animator(2)->Current() == Ui::Animator::Setup::Outro);
    RunFrames(60);
    EXPECT_TRUE(IsOnScreen("Wren"));
    // Row 2 is still on screen, so the callback has not run.
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace Testing
