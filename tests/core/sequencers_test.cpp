/*
 * Checks the two task runners and the state machine, which all move on only when told to. The
 * waiting tasks hand their completion callbacks to the fixture, so a test decides when and how
 * often each task finishes. The state machine's states write their transitions into one string,
 * which is then compared as a whole.
 */
#include <gmock/gmock.h>

#include "core/finite_state_machine.hpp"
#include "core/simple_tasks.hpp"

namespace {

using Callback = SimpleTaskRunner::Callback;
using testing::StrEq;
using testing::ThrowsMessage;

class Tasks : public testing::Test {
protected:
    void AddWaitingTasks(SimpleTaskRunner& runner, int count) {
        for (int i = 0; i < count; ++i) runner.Add([this](Callback done) { started.push_back(done); });
    }

    // Finishing a task can start the next, which appends here while the stored callback is still
    // running. A deque keeps that callback in place, where a growing vector could move it.
    std::deque<Callback> started;
    int completions = 0;
    const Callback complete = [this] { ++completions; };
};

TEST_F(Tasks, AllAtOnceCompleteWhenEachIsDoneOnceEvenAfterTheRunnerHasGone) {
    {
        SimpleMultiTask runner;
        AddWaitingTasks(runner, 3);
        runner.Play(complete);
    }
    ASSERT_EQ(started.size(), 3u);
    // Two of three tasks report, each twice. Counting calls instead of tasks would already
    // complete the runner here.
    for (int task : {2, 2, 0, 0}) started[task]();
    EXPECT_EQ(completions, 0);
    started[1]();
    started[1]();
    EXPECT_EQ(completions, 1);

    // Tasks that finish at once complete the runner inside Play.
    SimpleMultiTask instant;
    for (int i = 0; i < 2; ++i) instant.Add([](Callback done) { done(); });
    instant.Play(complete);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(instant.IsPlaying());
}

TEST_F(Tasks, InOrderWaitForEachOtherAndCanBePlayedAgain) {
    SimpleSingleTask runner;
    runner.Play(complete);
    EXPECT_EQ(completions, 1);

    // An empty task is passed over and the instant one finishes at once, so Play stops at the
    // first waiting task.
    runner.Add(nullptr);
    runner.Add([](Callback done) { done(); });
    AddWaitingTasks(runner, 2);
    for (int run = 0; run < 2; ++run) {
        started.clear();
        runner.Play(complete);
        // A task added during play is dropped for good: otherwise the second run would have three
        // waiting tasks and still be playing after two.
        AddWaitingTasks(runner, 1);
        ASSERT_EQ(started.size(), 1u);
        started[0]();
        // Reporting again must not finish the second task, which is the current one by now.
        started[0]();
        ASSERT_EQ(started.size(), 2u);
        EXPECT_TRUE(runner.IsPlaying());
        started[1]();
        EXPECT_FALSE(runner.IsPlaying());
    }
    EXPECT_EQ(completions, 3);
}

// Enter and Exit call the base class as well, since the test reads isActive.
class Traced final : public FSMState<std::string*, char> {
public:
    explicit Traced(char key) : key_(key) {}

    char StateID() const override { return key_; }
    void Enter() override {
        FSMState::Enter();
        *entity += {'+', key_};
    }
    void Execute() override { *entity += key_; }
    void Exit() override {
        FSMState::Exit();
        *entity += {'-', key_};
    }

private:
    char key_;
};

TEST(StateMachine, ChangesRevertsAndRefusesUnknownKeys) {
    std::string trace;
    FiniteStateMachine<std::string*, char> machine(&trace);
    const auto a = machine.RegisterState(std::make_shared<Traced>('a'));
    const auto b = machine.RegisterState(std::make_shared<Traced>('b'));
    // With no current state and no previous one, both calls do nothing and leave no trace.
    machine.Update();
    machine.RevertToPreviousState();
    // The second 'a' is ignored because that state is already current. Then come -a+b, b from
    // Update, and -b+a from the revert.
    for (char key : {'a', 'a', 'b'}) machine.ChangeState(key);
    machine.Update();
    machine.RevertToPreviousState();
    EXPECT_EQ(trace, "+a-a+bb-b+a");
    EXPECT_TRUE(a->isActive && !b->isActive);
    EXPECT_EQ(machine.PreviousState(), machine.FindState('b'));

    machine.UnregisterState(b);
    EXPECT_THAT(
        [&] { machine.ChangeState('b'); },
        ThrowsMessage<std::invalid_argument>(StrEq("There is no State assiciated with that definition stateID:b")));
    EXPECT_THROW(machine.RegisterState(std::make_shared<Traced>('a')), std::invalid_argument);
    EXPECT_THROW(machine.RegisterState(std::make_shared<FSMState<std::string*, char>>()), std::invalid_argument);
}

}  // namespace
