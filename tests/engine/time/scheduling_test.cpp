#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "engine/time/timers.hpp"
#include "support/engine_test.hpp"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using Scheduling = EngineTest;

Routine CountEvery(float seconds, int* count) {
    for (;; ++*count) co_await Seconds(seconds);
}

Routine Do(float delay, std::function<void()> action) {
    co_await Seconds(delay);
    action();
}

Routine InTurn(Routine first, Routine second) {
    co_await first;
    co_await second;
}

TEST_F(Scheduling, WorkEndsWithItsOwnerUnlessTheApplicationOwnsIt) {
    WriteResource("Scenes/Empty.yaml", "objects: []");
    const Ref<SceneObject> owner = SceneObject::Create("owner");
    int owned = 0, lasting = 0, timed = 0;
    for (const auto& [who, count] : {std::pair(Owner(owner), &owned), std::pair(kApplication, &lasting)}) {
        StartRoutine(who, CountEvery(1, count));
        TimedCalls::Every(who, "tick", 1, 1, [count = count] { ++*count; });
    }
    Timer::Start(kApplication, 1, [&] { ++timed; }, {.looping = true});
    RunSeconds(1);
    Scenes::LoadNow("Empty");
    RunSeconds(2);
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(lasting, 6);
    EXPECT_EQ(timed, 1);
}

TEST_F(Scheduling, APauseHoldsOnlyScaledWaits) {
    int scaled = 0, real = 0;
    StartRoutine(kApplication, CountEvery(0.5f, &scaled));
    StartRoutine(kApplication, CountEvery(0.5f, &real), Segment::Slow);
    TimedCalls::After(kApplication, "call", 0.5f, [&] { ++scaled; });
    Timer::Start(kApplication, 0.5f, [&] { ++real; }, {.realTime = true});
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 3);
}

TEST_F(Scheduling, StoppingTheRoutinesOfOneOwnerLeavesTheOthersRunning) {
    const Ref<SceneObject> stopped = SceneObject::Create("stopped"), other = SceneObject::Create("other");
    int ended = 0, late = 0, others = 0;
    // One that has ended and been swept away before the stop, and one started after it.
    StartRoutine(stopped, Do(0, [&] { ++ended; }));
    RunFrames(2);
    StartRoutine(stopped, CountEvery(0.5f, &late));
    StartRoutine(other, CountEvery(0.5f, &others));
    RunSeconds(1);
    const int lateAtStop = late;
    StopRoutines(stopped.Get());
    StopRoutines(SceneObject::Create("never started any"));
    RunSeconds(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(late, lateAtStop);
    EXPECT_GT(others, lateAtStop);
    StopRoutines(other.Get());
    const int othersAtStop = others;
    RunSeconds(1);
    EXPECT_EQ(others, othersAtStop);
}

TEST_F(Scheduling, ARoutineMayBeStoppedFromInsideItsChild) {
    RoutineHandle handle;
    std::string steps;
    handle = StartRoutine(kApplication,
                          InTurn(Do(0, [&] { handle.Stop(), steps += "child "; }), Do(0, [&] { steps += "second "; })));
    const auto waiter = [](RoutineHandle other, std::string* steps) -> Routine {
        *steps += "first ";
        co_await other;
        *steps += "waiter";
    };
    StartRoutine(kApplication, waiter(handle, &steps));
    EXPECT_EQ(steps, "first ");
    RunFrames(4);
    EXPECT_EQ(steps, "first child waiter");
}

TEST_F(Scheduling, AFailingChildEndsItsRoutineWithOneError) {
    const RoutineHandle handle =
        StartRoutine(kApplication, InTurn(Do(0, [] { throw std::runtime_error("lost"); }), Do(0, [] { FAIL(); })));
    RunFrames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("lost")));
}

TEST_F(Scheduling, CallsRunByDeadlineAndNeverInThePassThatMadeThem) {
    std::string order;
    TimedCalls::After(kApplication, "b", 0.01f, [&] { order += 'b'; });
    TimedCalls::After(kApplication, "gone", 0.01f, [&] { order += '!'; });
    TimedCalls::After(kApplication, "a", 0, [&] {
        order += 'a';
        TimedCalls::Cancel(kApplication, "gone");
        TimedCalls::After(kApplication, "c", 0, [&] { order += 'c'; });
    });
    RunFrames();
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(TimedCalls::IsPending(kApplication, "c"));
    RunFrames();
    EXPECT_EQ(order, "abc");
    EXPECT_FALSE(TimedCalls::IsPending(kApplication, "c"));
}

}  // namespace
}  // namespace Testing
