/*
 * Checks what the game reports to outside services, mostly by reading the log. OrvAnalysis logs
 * each event and passes it to the installed analytics service once a player id is known; Sent
 * picks the service's own lines back out. Other tests swap in services that throw or report a
 * problem, to show that the game carries on. The last one runs the web translation against a local
 * server.
 */
#include "core/game_time_manager.hpp"
#include "engine/io/settings.hpp"
#include "engine/services/push_service.hpp"
#include "engine/services/reporting.hpp"
#include "engine/time/loop.hpp"
#include "sdk/orv_analysis.hpp"
#include "sdk/web_translate.hpp"
#include "simserver/events/world_event.hpp"
#include "support/game_test.hpp"
#include "support/loopback.hpp"
#include "support/world_test.hpp"

using namespace Engine;
using namespace testing;
using namespace Testing;

namespace {

class Analytics : public GameTest {
protected:
    using Event = OrvAnalysis::Event;

    // What the local service was handed.
    std::vector<std::string> Sent() const {
        // The prefix is cut off, which leaves the player id, the event's name and its values in
        // the order they were given.
        constexpr std::string_view kPrefix = "[Analytics] user ";
        std::vector<std::string> events;
        for (const std::string& line : LogLines()) {
            if (line.starts_with(kPrefix)) events.push_back(line.substr(kPrefix.size()));
        }
        return events;
    }
};

TEST_F(Analytics, LogsEveryEventAndSendsOnlyThoseAfterTheId) {
    // With no id yet the event is dropped rather than queued: it is missing from the sent list
    // below even after the id arrives.
    OrvAnalysis::Log(Event::Login);
    EXPECT_THAT(LogLines(), Contains("<color=red>Orv Analysis [Login] Won't Send...Has No OrvID</color>"));
    OrvAnalysis::GetPlayerOrvID("42");
    // No match is running, so the game time reads N/A.
    OrvAnalysis::Log(Event::Occupy, {OrvAnalysis::CityInfo(3), OrvAnalysis::GameTime()});
    EXPECT_THAT(LogLines(), Contains("<color=blue>Orv Analysis [Occupy]   cityid:3  gametime:N/A</color>"));
    // A negative city id becomes N/A, but the event itself still goes out.
    OrvAnalysis::Log(Event::NoMoney,
                     {OrvAnalysis::NoMoneySource(OrvAnalysis::emNoMoneySource::LearnTech), OrvAnalysis::CityInfo(-5)});
    // Here, by contrast, a negative city id suppresses the whole event, so nothing of it appears
    // in the list.
    OrvAnalysis::LogCityNoPerson(-5);
    // Pausing and resuming make one Leave event. Its duration depends on the real clock, so only
    // the beginning is compared.
    Loop::NotifyPause(true);
    Loop::NotifyPause(false);
    EXPECT_THAT(Sent(), ElementsAre("42: Occupy cityid=3 gametime=N/A", "42: NoMoney source=3 cityid=N/A",
                                    StartsWith("42: Leave duration=")));
}

TEST_F(Analytics, NamesTheResultAndItsGoals) {
    OrvAnalysis::GetPlayerOrvID("1");
    // The last flag means giving up and outweighs the win flag before it. Neither Give_Up nor Lose
    // reports goals.
    OrvAnalysis::LogWinLoseGiveUp(1, {true, true, true}, true, true);
    OrvAnalysis::LogWinLoseGiveUp(1, {true, true, true}, false, false);
    // The goal value strings together the numbers of the goals reached. A win always brings the 1,
    // even with the first flag false, so {false, false, true} gives 13 and {true, true, false}
    // gives 12.
    OrvAnalysis::LogWinLoseGiveUp(1, {false, false, true}, true, false);
    OrvAnalysis::LogWinLoseGiveUp(1, {true, true, false}, true, false);
    EXPECT_THAT(Sent(), ElementsAre("1: Give_Up gametime=N/A", "1: Lose gametime=N/A", "1: Win goal=13 gametime=N/A",
                                    "1: Win goal=12 gametime=N/A"));
}

TEST_F(Analytics, AStageReportsItsTriggers) {
    using WorldEvents::WorldEvent;
    OrvAnalysis::GetPlayerOrvID("1");
    WorldEvent stage;
    WorldEvent::AreaTriggerRecord area{.TableID = 7, .Enable = true, .mLeftTimes = 2};
    area.UnitIntoArea(stage, 101);
    // The same unit entering again adds no event, although the record started with two times left.
    area.UnitIntoArea(stage, 101);
    WorldEvent::ActionChecker{.EventTableID = 9}.Trigger();
    EXPECT_THAT(Sent(), ElementsAre("1: Area_Trigger areatriggerid=7 gametime=N/A",
                                    "1: Condition_Trigger conditionid=9 gametime=N/A"));
}

TEST_F(Analytics, AFailingServiceDoesNotStopTheGame) {
    struct Failing : AnalyticsService {
        // Log must catch this itself: an exception that got out would end the test, as it would
        // interrupt the game code that reports the event.
        void LogEvent(std::string_view, const TextPairs&) override { throw std::runtime_error("down"); }
    };
    AnalyticsService::Install(std::make_shared<Failing>());
    OrvAnalysis::GetPlayerOrvID("1");
    OrvAnalysis::Log(Event::March);
    EXPECT_THAT(LogLines(), Contains("<color=red>Orv Analysis Error [March]:</color> [down]"));
}

TEST_F(Analytics, PushMessagesAreLoggedButNeverTheToken) {
    struct Outdated : PushService {
        // Answers at once, inside the call, with a status other than success.
        void CheckAndFixDependencies(Delegate<int> done) override { done(3); }
    };
    // Installed before the SDK object is made, because that object asks the service for its status
    // while starting.
    PushService::Install(std::make_shared<Outdated>());
    Make("SdkInterface: {}");
    RunFrames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("status 3")));
    PushService& push = PushService::Current();
    // The test raises the service's events itself. Both are still logged, so the listeners are
    // attached in spite of the bad status.
    push.tokenReceived(push, "s3cret");
    push.messageReceived(push, {"the herald", "news"});
    EXPECT_THAT(LogLines(), AllOf(Contains(HasSubstr("registration token")), Contains(HasSubstr("the herald")),
                                  Each(Not(HasSubstr("s3cret")))));
}

using AnalyticsInTheWorld = WorldTest;

TEST_F(AnalyticsInTheWorld, TheGameTimeIsTheMatchsAge) {
    GameTimeManager::Instance().UpdateGameTime(600);
    // Makes sure the age has moved on from zero, so that the comparison below means something.
    ASSERT_GT(GameTimeManager::Instance().GetCurrentAge(), 0);
    EXPECT_EQ(OrvAnalysis::GameTime().value, std::to_string(GameTimeManager::Instance().GetCurrentAge()));
}

using Translation = EngineTest;

TEST_F(Translation, JoinsTheSegmentsOrGivesNothing) {
    WebServer server;
    Settings::Override("translation.address", server.Url("/single"));
    // Null segments are skipped. A reply of the wrong shape, or a status of 500 whatever its body,
    // gives an empty text, but the callback still runs with the id.
    const std::pair<WebServer::Reply, std::string> cases[] = {
        {{R"([[["Good ", "Guten"], ["day", "Tag"], [null]], null, "de"])"}, "7:Good day"},
        {{"[1]"}, "7:"},
        {{R"([[["error"]]])", 500}, "7:"},
    };
    for (const auto& [reply, expected] : cases) {
        server.Serve("/single", reply);
        std::string result;
        // The id and colon keep the result from being empty even when the text is, and that is
        // what ends the wait below.
        const auto keep = [&](int64_t id, const std::string& text) { result = fmt::format("{}:{}", id, text); };
        StartRoutine(kApplication, WebTranslate::Process(7, "de", "en", "Guten Tag&", {kApplication, keep}));
        ASSERT_TRUE(RunUntil([&] { return !result.empty(); }));
        EXPECT_EQ(result, expected);
    }
    // The text's own & has to be escaped as %26; left bare it would end the q parameter early.
    EXPECT_EQ(server.Requests()[0].target, "/single?client=orv&sl=de&tl=en&dt=t&ie=utf-8&q=Guten%20Tag%26");
}

}  // namespace
