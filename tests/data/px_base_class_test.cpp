/*
 * Exercises the logging, assertion, call stack and object walking helpers of PxBaseClass, and the
 * conversions of PxDateTime. Log level, fatal handler, development flag and clock source are set
 * through static calls and hold for the calls that follow, so the order of lines within a test
 * matters.
 */
#include "data/json/px_date_time.hpp"
#include "engine/app/app.hpp"
#include "engine/base/wall_clock.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Pellix::CoreClasses;
using namespace testing;
using PxBase = Testing::EngineTest;

TEST_F(PxBase, LevelFiltersEverythingButExceptions) {
    PxBaseClass::SetLogLevel(PxBaseClass::LogLevel::ErrorsOnly);
    PxBaseClass::Log("info");
    PxBaseClass::LogWarning("warning");
    PxBaseClass::LogError("error");
    PxBaseClass::SetLogLevel(PxBaseClass::LogLevel::Nothing);
    PxBaseClass::LogError("silenced");
    // The inner error has to be in flight when throw_with_nested runs, or nothing would be nested.
    // LogException then reports from the outside in, even at level Nothing.
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (...) {
        PxBaseClass::LogException(std::current_exception());
    }
    EXPECT_THAT(LogLines(), ElementsAre("error", "EXCEPTION THROWN: outer", "With INNER EXCEPTION: inner"));
    TakeErrors();
}

TEST_F(PxBase, AFailedAssertionThrowsUnlessAHandlerTakesIt) {
    PxBaseClass::Assert(true, "fine");
    EXPECT_THAT([] { PxBaseClass::Assert(false, "no"); },
                ThrowsMessage<PxBaseClass::PxContextException>("ASSERTION FAILED: \"no\""));

    std::exception_ptr handled;
    PxBaseClass::SetFatalExceptionHandler([&](std::exception_ptr error) { handled = error; });
    // Outside the development environment a failed DebugAssert is only logged, with an empty call
    // stack, and the handler is not called.
    PxBaseClass::DebugAssert(false, "soft");
    EXPECT_FALSE(handled);
    EXPECT_THAT(TakeErrors(), ElementsAre("DEBUG ASSERT FAILED: soft", "CALLSTACK: "));

    Engine::App::SetDevelopmentEnvironment(true);
    // Now the handler does receive the exception, and its frame 0 is the place of the assertion in
    // this file.
    PxBaseClass::DebugAssert(false, "hard");
    EXPECT_THAT(TakeErrors(), ElementsAre(_, HasSubstr("(px_base_class_test.cpp:")));
    EXPECT_THAT(PxBaseClass::_GetContextFromException(handled, 0).file, EndsWith("px_base_class_test.cpp"));
}

TEST_F(PxBase, CallStackTextsAreShortened) {
    Engine::App::SetDevelopmentEnvironment(true);
    // The 1 skips the first frame. Folders are cut at either kind of slash, and both kinds of line
    // end are understood.
    EXPECT_EQ(PxBaseClass::_ShortenStackTraceOutput("f at a/x.cpp:1\r\ng at b\\y.cpp:2\nh at z.hpp:3", 1),
              "(y.cpp:2) (z.hpp:3) ");
    const std::vector<PxBaseClass::Frame> frames{{"x.cpp", 9, "static void Orv::Game::Run(const std::string&)"}};
    // "static void" goes and the colons of the name become dots, while the parameter list stays as
    // it was.
    EXPECT_EQ(PxBaseClass::_GetContextMethod(0, frames), "Orv.Game.Run(const std::string&):9");
    // Index 1 lies past the only frame, so the fallback is returned.
    EXPECT_EQ(PxBaseClass::_GetContext(1, {"fallback"}, frames).file, "fallback");
}

TEST_F(PxBase, WalksObjectsDepthFirst) {
    Engine::SceneObject* root = Make("name: a");
    Make("name: c", Make("name: b", root));
    Make("name: d", root);
    std::string order;
    PxBaseClass::SceneObjectChildCallback(*root, [&](Engine::SceneObject& object) { order += object.Name(); });
    // Breadth first would give "abdc".
    EXPECT_EQ(order, "abcd");
}

TEST_F(PxBase, ConvertsTimes) {
    // An unreadable part counts as 0, so "1:x:3" is 3600 + 3. A lone number is hours, and 40000
    // hours add nothing.
    for (const auto& [text, seconds] : {std::pair{"1:2:3", 3723}, {"1:x:3", 3603}, {"5", 18000}, {"40000:0:1", 1}}) {
        EXPECT_EQ(PxDateTime::HmsToSeconds(text), seconds) << text;
    }
    for (const auto& [seconds, text] : {std::pair{3661, "01:01:01"}, {-5, "00:00:00"}, {360000, "100:00:00"}}) {
        EXPECT_EQ(PxDateTime::SecondsToHms(seconds), text);
    }
    // Days count from 1: 59 full days, 31 + 28, lead to 1 March, day 60.
    EXPECT_EQ(PxDateTime::EpochToDayOfYear(86400 * 59), 60);
    // The source is one day and 61.75 seconds after the epoch. Whole seconds drop the fraction,
    // milliseconds keep it, and local time adds the offset of 3600.
    Engine::WallClock::SetSource([] { return 86461.75; }, 3600);
    EXPECT_EQ(PxDateTime::GetTimeNowUtc(), "1970-01-02T00:01:01");
    EXPECT_EQ(PxDateTime::GetMilisecondsFromEpoch(), 86461750);
    EXPECT_EQ(PxDateTime::GetSecondsFromEpochLocal(), 90061);
}

}  // namespace
