/*
 * Drives the match clock through simulated time and checks which messages it sends and what it
 * does to the engine's time scale. The fixture supplies settings 8 and 9 as 60 and 10, so an age
 * lasts 60 seconds and the match 600. It records the types of the clock's messages in order, and
 * the tests compare that record exactly, so an extra message fails as surely as a missing one.
 */
#include "core/game_time_manager.hpp"

#include "core/components/time_scale.hpp"
#include "core/message_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/time/time.hpp"
#include "resources/spawn_system.hpp"
#include "support/game_test.hpp"
#include "ui/framework/widget_animation_controller.hpp"

namespace {

using namespace Engine;
using namespace Orv;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::RunSeconds;

class MatchClock : public Testing::GameTest {
protected:
    MatchClock() {
        SetTable<Data::InGameSettingJsonData>(R"([{"id": 8, "data": "60"}, {"id": 9, "data": "10"}])");
        for (const char* type : {"GameTimeUpdateMsg", "MaxGameTimeMsg", "PlayGameTimeMsg", "PauseGameTimeMsg",
                                 "AutoPauseMsg", "UnpauseMsg"}) {
            MessageSystem::AddListener(type, {kApplication, [this](const IMessage& m) { heard.push_back(m.Type()); }});
        }
    }

    // Empties the record, so each check sees only what was sent since the previous one.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    GameTimeManager& clock = GameTimeManager::Instance();
    std::vector<std::string> heard;
};

TEST_F(MatchClock, TicksEachSecondUntilTheMatchLengthIsExceeded) {
    clock.SetTimeScale(GameTimeManager::TimeScale::Pause);
    EXPECT_EQ(Time::Scale(), 1);
    clock.StartGame();
    clock.StartGame();
    EXPECT_THAT(Heard(), ElementsAre("PlayGameTimeMsg", "GameTimeUpdateMsg", "GameTimeUpdateMsg"));

    // 599.9 / 60 is 9.998, and the age is cut to a whole number, so it is still 9.
    clock.UpdateGameTime(599.9f);
    EXPECT_EQ(clock.GetCurrentAge(), 9);
    clock.UpdateGameTime(600);
    EXPECT_THAT(clock.GetCurrentAgeString(), HasSubstr("10"));
    RunSeconds(1.1f);
    clock.UpdateGameTime(600.5f);
    // Over the whole 4.1 seconds one update and one maximum message are heard, so nothing ticks on
    // once the maximum is announced.
    RunSeconds(3);
    EXPECT_THAT(Heard(), ElementsAre("GameTimeUpdateMsg", "MaxGameTimeMsg"));
}

TEST_F(MatchClock, PausesAreNotCountedAndCloseTheStrongholdPanelAndTheMenu) {
    WriteResource("Prefab/UIWidget/World/MenuWidget.yaml", "{}");
    const auto menu = SpawnSystem::SpawnPoolUIWidget(SpawnConfig::UIWidgetEnum::MenuWidget);
    menu->AddComponent<Velora::UI::WidgetAnimationController>();
    WriteResource("Prefab/UIWidget/World/StrongholdInfoWidget.yaml", "{}");
    const auto panel = SpawnSystem::SpawnPoolUIWidget(SpawnConfig::UIWidgetEnum::StrongholdInfoWidget);
    clock.StartGame();
    Heard();

    clock.AutoPause();
    clock.AutoPause();
    RunSeconds(2);
    EXPECT_FALSE(panel || menu || clock.GetTimeScale());
    // One unpause ends both pauses. The second AutoPause repeated only AutoPauseMsg, not
    // PauseGameTimeMsg.
    clock.AutoUnpause();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_THAT(Heard(),
                ElementsAre("PauseGameTimeMsg", "AutoPauseMsg", "AutoPauseMsg", "PlayGameTimeMsg", "UnpauseMsg"));
}

TEST_F(MatchClock, ATickListenerMayStopTheClockAtItsFirstTick) {
    // StartGame sends its first update before it returns, so Reset already runs inside that call
    // and must not be undone by the rest of it.
    MessageSystem::AddListener("GameTimeUpdateMsg", {kApplication, [this](const IMessage&) { clock.Reset(); }});
    clock.StartGame();
    Heard();
    RunSeconds(2);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(MatchClock, DoesNotStartOnABadSetting) {
    SetTable<Data::InGameSettingJsonData>(R"([{"id": 8, "data": "1.5"}, {"id": 9, "data": "10"}])");
    clock.StartGame();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("setting 8")));
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(MatchClock, ATimeScaleComponentUndoesAPauseInTheNextFrame) {
    clock.StartGame();
    Make("TimeScale: {}")->GetComponent<TimeScale>()->setTimeScale(2);
    clock.AutoPause();
    // The component writes its own scale again within one frame, so 2 replaces the pause.
    Testing::RunFrames();
    EXPECT_EQ(Time::Scale(), 2);
}

}  // namespace
