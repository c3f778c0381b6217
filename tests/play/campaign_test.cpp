/*
 * Checks the campaign around the battles: the goals, the guide, the stacking of windows, the
 * wonder scenes, the answers in stories and the end of a stage. Taps do what a player would do,
 * while event channels and action groups are set off directly in place of playing a stage out.
 * What they set off runs over game time, so the tests wait before they look. Tests of later stages
 * first win the earlier ones through the same channels and then walk through the result and stage
 * screens.
 */
#include "ai/events/world_event_action.hpp"
#include "data/data_system.hpp"
#include "engine/render/camera.hpp"
#include "play/launch.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "widgets/stage/greatest_wonder_widget.hpp"
#include "widgets/stage/mission_widget.hpp"
#include "widgets/stage/tutorial_widget.hpp"

using namespace testing;

namespace {

using Orv::Data::Database;

// A new game, in the world of the stage chosen, after the opening scene.
class Campaign : public Testing::FirstStage {
protected:
    // The event channel that wins the first stage once its value reaches 1.
    static constexpr int kStageOneWon = 101;

    void WinTheFirstStageAndStartTheSecond() {
        Database().WorldEvents()->EventValueChange(kStageOneWon, 1);
        game->Wait(5);
        Picture("result");
        // The order is fixed, since a button can be tapped only on the screen that the one before
        // it opened: the result, the login screen, the choice of stage, its start.
        for (const char* node : {"m_WinLeaveBtn", "NewGame", "pic2", "Start2"}) Tap(node);
        game->Wait(8);
    }

    // A mark that is missing and one that is not active both read as not ticked, so the list
    // should be open when this is asked.
    static bool Ticked(int card) {
        const Engine::SceneObject* mark =
            MissionWidget::Instance()->Object().Find(fmt::format("m_RootRect/Card{}/Box/Tick", card));
        return mark && mark->ActiveInHierarchy();
    }

    // Looked up anew at each call, as the widget comes and goes with its window. The test asserts
    // that it is there before using it.
    static TutorialWidget* Guide() {
        return Orv::SpawnSystem::GetUIWidget<TutorialWidget>(Orv::SpawnConfig::UIWidgetEnum::TutorialWidget);
    }
};

TEST_F(Campaign, TheGoalsFoldAwayAndTheGuideTurnsItsPagesRound) {
    EXPECT_EQ(Text("Card0/Content"), "Take Millbrook and Thornwick");
    EXPECT_EQ(Text("Card1/Title"), "Bonus goal");
    EXPECT_FALSE(Ticked(0));
    Picture("missions");
    Tap("m_CloseBtn");
    EXPECT_FALSE(game->Look().Find("Card0/Content"));
    Tap("MissionWidget/m_OpenBtn");
    EXPECT_TRUE(game->Look().Find("Card0/Content"));
    // No wait may come between these two calls: the second has to arrive while the fold begun by
    // the first is still running.
    MissionWidget::Instance()->ToggleMissionList(false);
    MissionWidget::Instance()->ToggleMissionList(true);
    EXPECT_FALSE(MissionWidget::LastOpen()) << "the second is dropped while the list folds";
    game->Wait(1);
    EXPECT_FALSE(game->Look().Find("Card0/Content"));
    // The list is opened again so that the ticks below are read from cards on show.
    Tap("MissionWidget/m_OpenBtn");

    // A side goal met is ticked at once.
    Database().WorldEvents()->EventValueChange(102, 1);
    game->Wait(0.5f);
    // Channel 102 belongs to the bonus goal on card 1, so the main goal on card 0 must stay open.
    EXPECT_FALSE(Ticked(0));
    EXPECT_TRUE(Ticked(1));

    Tap("Tutorial");
    ASSERT_TRUE(Guide());
    EXPECT_EQ(Guide()->NowPage(), 0);
    EXPECT_TRUE(game->Look().paused);
    Picture("tutorial");
    // Pages count from 0 and wrap round: back from 0 leads to 3, two steps on lead through 0 to 1.
    // The dots count from 1, so Dot3 is page 2.
    Tap("m_PreBtn");
    EXPECT_EQ(Guide()->NowPage(), 3);
    Tap("m_NextBtn");
    Tap("m_NextBtn");
    EXPECT_EQ(Guide()->NowPage(), 1);
    Tap("Dot3");
    EXPECT_EQ(Guide()->NowPage(), 2);
    Picture("tutorial_page3");
    Tap("TutorialWidget/Window/CloseButton");
    game->Wait(1);
    EXPECT_FALSE(game->Look().paused);
}

// Escape closes the window on top, and asks whether to leave only from the bare main screen.
TEST_F(Campaign, EscapeClosesTheTopmostWindowBeforeAskingToLeave) {
    // Takes a new snapshot at each call, so it can be asked again after every key.
    const auto open = [this](std::string_view title) { return game->Look().Find(title).has_value(); };
    constexpr std::string_view kGuide = "TutorialWidget/Window/Title/TitleText";
    constexpr std::string_view kSettings = "SettingWidget/Window/Title/TitleText";
    constexpr std::string_view kTerms = "LawWidget/Window/Title/TitleText";
    constexpr std::string_view kQuestion = "YesMessage/Window/Title/TitleText";

    Tap("Tutorial");
    ASSERT_TRUE(open(kGuide));
    game->Key("Escape");
    game->Wait(1);
    EXPECT_FALSE(open(kGuide));
    EXPECT_FALSE(open(kQuestion));
    EXPECT_FALSE(game->Look().paused);

    // The terms open on top of the settings, so two Escapes are needed, and the first must leave
    // the settings standing.
    Tap("UIMain/Setting");
    Tap("lawBtn");
    ASSERT_TRUE(open(kTerms));
    game->Key("Escape");
    game->Wait(1);
    EXPECT_FALSE(open(kTerms));
    EXPECT_TRUE(open(kSettings));
    game->Key("Escape");
    game->Wait(1);
    EXPECT_FALSE(open(kSettings));
    EXPECT_FALSE(open(kQuestion));

    game->Key("Escape");
    game->Wait(1);
    EXPECT_TRUE(open(kQuestion));
    // Escape on the question itself takes it back and does not leave the game.
    game->Key("Escape");
    game->Wait(1);
    EXPECT_FALSE(open(kQuestion));
    EXPECT_EQ(game->Look().screen, "UIMain");
}

TEST_F(Campaign, AFoundWonderFliesTheCameraRoundAndBringsTheMainScreenBack) {
    constexpr int kBeaconLit = 307, kAstronomy = 23;
    // A copy of the place from which the flight starts, to measure both how far the camera goes
    // and whether it returns.
    const Engine::Vec3 before = Engine::Camera::Main()->Object().Position();
    WorldEvents::WorldEventAction::Instance().AddActionSequence(kBeaconLit, false);
    game->Wait(2);
    EXPECT_EQ(Text("wonderName"), "The Beacon of Orv");
    EXPECT_EQ(game->Look().screen, "");
    EXPECT_TRUE(game->Look().paused);
    EXPECT_GT(glm::distance(Engine::Camera::Main()->Object().Position(), before), 10);
    Picture("wonder");
    game->Wait(6);
    // Eight seconds in, the flight is over. The camera must be back where it was, with no more
    // than rounding between.
    EXPECT_LT(glm::distance(Engine::Camera::Main()->Object().Position(), before), 0.01f);
    EXPECT_EQ(game->Look().screen, "UIStory");
    HearTheStory();
    // The technology that the beacon taught is shown until it closes by itself.
    EXPECT_EQ(Text("eurekaName"), "Astronomy");
    EXPECT_TRUE(game->Look().paused);
    Picture("eureka");
    EXPECT_TRUE(Database().AttributeManager().IsLearnedTech(kAstronomy));
    game->Wait(3);
    EXPECT_EQ(Text("eurekaName"), "");
    EXPECT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(game->Look().paused);
    // The group takes itself off the list when its last action is done, so an empty list means the
    // whole chain has run.
    EXPECT_THAT(Database().WorldEvents()->RunningActionGroup, IsEmpty());
}

TEST_F(Campaign, AWonderSplashOnItsOwnStillGivesTheMainScreenBack) {
    constexpr int kBeacon = 9034;
    // Here no action group surrounds the splash, so the widget alone has to bring the main screen
    // back.
    GreatestWonderWidget::Create(Engine::Camera::Main()->Object().Position() + Engine::Vec3(0, -45, 45), kBeacon);
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "");
    game->Wait(6);
    EXPECT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(game->Look().paused);
}

TEST_F(Campaign, AnAnswerAtTheFordPaysTheTollAndCallsOffTheNorthernGuard) {
    constexpr int kNorthernGuard = 223, kToll = 206;
    WinTheFirstStageAndStartTheSecond();
    ASSERT_EQ(game->Look().screen, "UIStory");
    const int gold = game->Look().gold;
    game->Tap({640, 200});
    game->Wait(0.6f);
    // Both answers must be ready for a tap before one is chosen, and this question has no third.
    EXPECT_TRUE(CanTap("_option1") && CanTap("_option2"));
    EXPECT_FALSE(game->Look().Find("_option3"));
    Picture("story_answers");
    Tap("_option2");
    HearTheStory();
    game->Wait(1);
    const auto stage = Database().WorldEvents();
    // Read after the story has been heard out, because an answer counts at the end of its chain
    // and not at the tap.
    EXPECT_EQ(stage->GetEventChannel().at(kToll).ValueNow, 1);
    // Less the toll, and plus what the cities brought in meanwhile.
    EXPECT_LT(game->Look().gold, gold - 200);
    // Paying removes the guard's spawner altogether.
    EXPECT_FALSE(stage->SpawnerOfTrigger(kNorthernGuard));
}

TEST_F(Campaign, TheEmpressIsDefiedAndHerGuardLeavesItsPost) {
    constexpr int kStageTwoWon = 201, kDefiance = 305, kEmpressGuard = 321;
    WinTheFirstStageAndStartTheSecond();
    game->Tap({640, 200});
    // The other answer at the ford, so the way to the third stage does not hang on the toll.
    Tap("_option1");
    HearTheStory();
    Database().WorldEvents()->EventValueChange(kStageTwoWon, 1);
    game->Wait(5);
    for (const char* node : {"m_WinLeaveBtn", "NewGame", "pic3", "Start3"}) Tap(node);
    game->Wait(8);
    ASSERT_EQ(game->Look().screen, "UIStory");
    EXPECT_EQ(Text("_heroName"), "Empress Ysmera");
    game->Tap({640, 200});
    Tap("_option1");
    HearTheStory();
    const auto stage = Database().WorldEvents();
    EXPECT_EQ(stage->Stage(), 3);
    EXPECT_EQ(stage->GetEventChannel().at(kDefiance).ValueNow, 1);
    // Unlike the northern guard's, this spawner stays; the answer shows in its AI_Type.
    EXPECT_EQ(stage->SpawnerOfTrigger(kEmpressGuard)->AI_Type, 2);
}

TEST_F(Campaign, TheStageIsLostWhenItsTimeRunsOut) {
    constexpr int kStageTime = WorldEvents::WorldEvent::TimerEventID, kLimit = 1800;
    // The change is added to the clock, so the time already passed is taken off: after 40 seconds
    // it is 1800 - 3 - 40 = 1757, which sets the clock to 1797 and leaves three seconds.
    Database().WorldEvents()->EventValueChange(
        kStageTime, kLimit - 3 - Database().WorldEvents()->GetEventChannel().at(kStageTime).ValueNow);
    game->Wait(2);
    // Two seconds later one should still be left, so the stage must not be lost early.
    EXPECT_FALSE(CanTap("m_LoseAgainBtn"));
    game->Wait(4);
    EXPECT_TRUE(CanTap("m_LoseAgainBtn"));
    EXPECT_TRUE(Database().WorldEvents()->LoseState()[1]);
    EXPECT_TRUE(game->Look().paused);
    Picture("defeat_by_time");
}

}  // namespace
