#include "engine/time/routine.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/time/scheduler.hpp"
#include "engine/time/time.hpp"

namespace Engine {

// A started routine together with the routines that it is awaiting.
struct RoutineState {
    RoutineState(Owner owner, Routine routine, Segment segment)
        : owner(owner), segment(segment), outermost(std::move(routine)), innermost(outermost.frame_) {
        if (innermost) innermost.promise().state = this;
    }

    // Reads nothing of the routine's own frames, so that the passes over every routine stay within these records.
    bool IsRunning() const { return !stopped && !finished && owner.Alive() && innermost; }

    // The only place where a routine moves on, and so where it can finish.
    void Step() {
        innermost.resume();
        finished = outermost.frame_.done();
        if (finished) outermost.await_resume();
    }

    Life owner;
    Segment segment;
    Routine outermost;
    // The one that is waiting.
    Routine::Frame innermost;
    bool stopped = false;
    bool finished = false;

    Wait::Kind waitsFor = Wait::Kind::Seconds;
    double deadline = 0;
    int64_t waitingSinceFrame = 0;
};

namespace {

using StatePtr = std::shared_ptr<RoutineState>;

// A little under 1/60 s, so that uneven frames at that rate do not miss every other step.
constexpr double kSlowInterval = 0.012;

struct Routines {
    // A routine is freed only by the sweep between passes, so never while it is on the stack.
    std::vector<StatePtr> all;
    // The same routines by their owner's id, so that stopping those of one owner does not walk them all.
    std::unordered_map<uint64_t, std::vector<RoutineState*>> byOwner;
    double nextSlowPass = 0;
};

Routines& Shared() {
    static Routines* routines = new Routines;
    return *routines;
}

double ClockOf(const RoutineState& state) {
    return state.waitsFor == Wait::Kind::Seconds && state.segment == Segment::Frame ? Time::Now() : Time::Unscaled();
}

bool TimeIsUp(const RoutineState& state) {
    return state.waitsFor != Wait::Kind::EndOfFrame && Time::FrameCount() > state.waitingSinceFrame &&
           ClockOf(state) + Scheduler::kDeadlineTolerance >= state.deadline;
}

template <class Test>
void StepWhere(Test isDue) {
    const std::vector<StatePtr>& all = Shared().all;
    for (size_t i = 0, count = all.size(); i < count; ++i) {
        RoutineState& state = *all[i];
        // Whether it is due is the cheaper question.
        if (isDue(state) && state.IsRunning()) state.Step();
    }
}

void Unlist(const RoutineState& state) {
    const auto owned = Shared().byOwner.find(state.owner.Id());
    if (owned == Shared().byOwner.end()) return;
    std::erase(owned->second, &state);
    if (owned->second.empty()) Shared().byOwner.erase(owned);
}

void Sweep() {
    // Freeing a routine destroys its locals, which may start or stop others: so the lists are put right first.
    std::vector<StatePtr> ended;
    for (StatePtr& state : Shared().all) {
        if (state->IsRunning()) continue;
        Unlist(*state);
        ended.push_back(std::move(state));
    }
    std::erase(Shared().all, nullptr);
}

Routine WaitForEnd(RoutineHandle other) {
    while (other.IsRunning()) co_await NextFrame();
}

}  // namespace

std::coroutine_handle<> Routine::Finish::await_suspend(Frame frame) const noexcept {
    const promise_type& finished = frame.promise();
    if (!finished.caller || !finished.state->IsRunning()) return std::noop_coroutine();
    return finished.state->innermost = finished.caller;
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) const noexcept {
    promise_type& callee = frame_.promise();
    callee.caller = caller;
    callee.state = caller.promise().state;
    if (!callee.state->IsRunning()) return std::noop_coroutine();
    return callee.state->innermost = frame_;
}

void Routine::await_resume() const {
    if (frame_ && frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
}

void Wait::await_suspend(Routine::Frame frame) const noexcept {
    RoutineState& state = *frame.promise().state;
    state.waitsFor = kind;
    state.deadline = ClockOf(state) + (seconds > 0 ? seconds : 0);
    state.waitingSinceFrame = Time::FrameCount();
}

Routine Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

bool RoutineHandle::IsRunning() const {
    const StatePtr state = state_.lock();
    return state && state->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const StatePtr state = state_.lock()) state->stopped = true;
}

Routine RoutineHandle::operator co_await() const {
    return WaitForEnd(*this);
}

RoutineHandle StartRoutine(Owner owner, Routine routine, Segment segment) {
    const auto state = std::make_shared<RoutineState>(owner, std::move(routine), segment);
    if (state->IsRunning()) {
        Shared().all.push_back(state);
        Shared().byOwner[state->owner.Id()].push_back(state.get());
        state->Step();
    }
    return RoutineHandle(state);
}

void StopRoutines(Owner owner) {
    const auto owned = Shared().byOwner.find(owner.Id());
    if (owned == Shared().byOwner.end()) return;
    for (RoutineState* state : owned->second) state->stopped = true;
}

void Scheduler::RunRoutines() {
    Sweep();
    StepWhere([](const RoutineState& state) { return state.segment == Segment::Frame && TimeIsUp(state); });
    if (Time::Unscaled() < Shared().nextSlowPass) return;
    Shared().nextSlowPass = Time::Unscaled() + kSlowInterval;
    StepWhere([](const RoutineState& state) { return state.segment == Segment::Slow && TimeIsUp(state); });
}

void Scheduler::RunEndOfFrameRoutines() {
    StepWhere([](const RoutineState& state) { return state.waitsFor == Wait::Kind::EndOfFrame; });
}

void Scheduler::DropRoutines() {
    const Routines dropped = std::exchange(Shared(), {});
}

}  // namespace Engine
