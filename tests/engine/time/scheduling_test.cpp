/*
 * Checks the ways to run work later: routines that wait with co_await, timed calls known by a
 * name, and timers. The small routines at the top are building blocks that the tests nest and
 * start under an owner, which is either an object or the application. The tests then run frames or
 * seconds and count steps to see when work ends, what a pause holds back, and what happens when
 * routines stop, free or fail one another.
 */
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "engine/time/timers.hpp"
#include "support/engine_test.hpp"

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using Scheduling = EngineTest;

// Counts after each wait, so the first count comes one interval after the start. It never ends by
// itself, and with 0 seconds it counts once a frame.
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

// Runs an action when the routine that holds it is freed.
struct OnFree {
    explicit OnFree(std::function<void()> action) : action(std::move(action)) {}
    // Leaves the other one empty, so that of all the objects moved from on the way into a routine
    // only the last runs the action. A plain move of a std::function does not promise that.
    OnFree(OnFree&& other) noexcept : action(std::exchange(other.action, {})) {}
    ~OnFree() {
        if (action) action();
    }
    std::function<void()> action;
};

// The parameter lives in the routine's own frame and is destroyed with it, which is how a test
// learns of the moment of freeing.
Routine Hold(OnFree /*onFree*/) {
    for (;;) co_await NextFrame();
}

Routine AfterDrawing() {
    co_await EndOfFrame();
}

Routine Then(Routine routine, bool* done) {
    co_await routine;
    *done = true;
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
    // One second gives one step of the routine and one tick of the call, then the owner dies with
    // its scene. The application's pair runs for all three seconds, 3 * 2 = 6.
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(lasting, 6);
    // The looping timer fired once and then ended with the scene, although the application owns
    // it.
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
    // The routine on the slow segment counts at 0.5 and 1 second in spite of the pause, and the
    // timer on real time adds one more.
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
    // An owner without routines must be accepted too.
    StopRoutines(SceneObject::Create("never started any"));
    RunSeconds(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(late, lateAtStop);
    // Both routines counted at the same pace up to the stop, so a higher count shows that this one
    // went on.
    EXPECT_GT(others, lateAtStop);
    StopRoutines(other.Get());
    const int othersAtStop = others;
    RunSeconds(1);
    EXPECT_EQ(others, othersAtStop);
}

TEST_F(Scheduling, ARoutineEndsWithItsLastStepWhateverItLastWaitedFor) {
    bool flag = false;
    const auto until = [&flag] { return flag; };
    struct Case {
        const char* name;
        std::function<Routine()> make;
        Segment segment = Segment::Frame;
    };
    const Case cases[] = {
        {"no wait", [] { return Do(0, [] {}); }},
        {"seconds", [] { return Do(0.2f, [] {}); }},
        {"seconds on the slow segment", [] { return Do(0.2f, [] {}); }, Segment::Slow},
        {"end of frame", [] { return InTurn(Do(0, [] {}), AfterDrawing()); }},
        {"until", [&until] { return Until(until); }},
        {"a child", [] { return InTurn(Do(0.1f, [] {}), Do(0.1f, [] {})); }},
    };
    for (const Case& one : cases) {
        flag = false;
        bool done = false, heard = false;
        const RoutineHandle handle = StartRoutine(kApplication, Then(one.make(), &done), one.segment);
        // Takes what it needs as parameters because these are copied into the routine's frame,
        // whereas captures would stay in the lambda object.
        const auto waiter = [](RoutineHandle other, bool* heard) -> Routine {
            co_await other;
            *heard = true;
        };
        StartRoutine(kApplication, waiter(handle, &heard));
        for (int frame = 0; frame < 60 && !done; ++frame) {
            // True for a single frame, so the until case ends only if its condition is asked in
            // that very frame.
            flag = frame == 20;
            RunFrames();
        }
        EXPECT_TRUE(done) << one.name;
        // Asked right after the frame that set done: the handle may not report a finished routine
        // as running for even one frame more. The waiter below is given two frames to notice.
        EXPECT_FALSE(handle.IsRunning()) << one.name;
        RunFrames(2);
        EXPECT_TRUE(heard) << one.name;
    }
}

TEST_F(Scheduling, APausedWaitOnTheGameClockKeepsItsRoutineRunning) {
    bool done = false;
    const RoutineHandle handle = StartRoutine(kApplication, Then(Do(0.1f, [] {}), &done));
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(done);
    Time::SetScale(2);
    // At double speed 0.1 seconds of running make 0.2 on the game clock, more than the wait of 0.1
    // still needs.
    RunSeconds(0.1f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Scheduling, ARoutineFreedBetweenPassesMayStopAndStartOthers) {
    const Ref<SceneObject> first = SceneObject::Create("first"), second = SceneObject::Create("second");
    int seconds = 0, restarted = 0;
    StartRoutine(second, CountEvery(0, &seconds));
    // Two of the same owner end in the same sweep; freeing one stops the other owner's and starts one of its own.
    const RoutineHandle freed = StartRoutine(first, Hold(OnFree([&] {
                                                 StopRoutines(second.Get());
                                                 StartRoutine(first, CountEvery(0, &restarted));
                                             })));
    const RoutineHandle alongside = StartRoutine(first, Hold(OnFree({})));
    RunFrames(2);
    freed.Stop();
    alongside.Stop();
    RunFrames();
    // Read after the frame in which the stopped routines are freed, since Stop itself need not
    // free them.
    const int secondsAtFree = seconds;
    RunFrames(3);
    EXPECT_EQ(seconds, secondsAtFree);
    EXPECT_GE(restarted, 3);
    // Stops by owner, so it also has to find the routine that was started in the middle of the
    // sweep.
    StopRoutines(first.Get());
    const int restartedAtStop = restarted;
    RunFrames(3);
    EXPECT_EQ(restarted, restartedAtStop);
}

TEST_F(Scheduling, ARoutineMayBeStoppedFromInsideItsChild) {
    RoutineHandle handle;
    std::string steps;
    // The handle is caught by reference because it is only assigned once StartRoutine returns. The
    // child waits first, so it runs in a later frame and finds the handle set.
    handle = StartRoutine(kApplication,
                          InTurn(Do(0, [&] { handle.Stop(), steps += "child "; }), Do(0, [&] { steps += "second "; })));
    const auto waiter = [](RoutineHandle other, std::string* steps) -> Routine {
        *steps += "first ";
        co_await other;
        *steps += "waiter";
    };
    StartRoutine(kApplication, waiter(handle, &steps));
    // Starting a routine runs it up to its first wait at once, while the child has not had its
    // turn yet.
    EXPECT_EQ(steps, "first ");
    RunFrames(4);
    // The child finishes the step in which it stopped its parent, the second child never begins,
    // and the waiter is woken although the routine was stopped and did not finish.
    EXPECT_EQ(steps, "first child waiter");
}

TEST_F(Scheduling, AFailingChildEndsItsRoutineWithOneError) {
    // The second child fails the test if it ever runs, so the exception of the first must end the
    // whole routine.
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
    // Made last but due first, so it runs before b and can still cancel a call that is due in the
    // same pass.
    TimedCalls::After(kApplication, "a", 0, [&] {
        order += 'a';
        TimedCalls::Cancel(kApplication, "gone");
        // Due at once, yet it has to wait for the next pass. Otherwise a call that renews itself
        // without delay would keep one pass going forever.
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
