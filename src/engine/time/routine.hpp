#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/ref.hpp"

// Routines are coroutines that run a step at a time on the main thread:
//
//     Routine Door::Close() {
//         co_await Seconds(0.5f);
//         co_await Slam();  // another routine, run as part of this one
//     }
//     RoutineHandle closing = StartRoutine(this, Close());
//
// Take parameters by value, and never make a capturing lambda the coroutine itself: both would dangle after the first
// wait. g++ 12 destroys a capturing lambda or braced aggregate twice when it is written inside a co_await operand, so
// give such an awaitable a name first.
namespace Engine {

// Where in time a routine runs: every frame on the scaled clock, or at most 60 times a second on the unscaled one.
enum class Segment { Frame, Slow };

struct RoutineState;

// A routine that has not been started.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    // Hands control back to the routine that awaited this one, if any.
    struct Finish {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame frame) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Finish final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }

        RoutineState* state = nullptr;
        Frame caller;
        std::exception_ptr failure;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const noexcept { return !frame_; }
    std::coroutine_handle<> await_suspend(Frame caller) const noexcept;
    void await_resume() const;

private:
    friend struct RoutineState;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// What a routine awaits; made by the functions below. Every wait lasts at least until the next pass.
struct Wait {
    enum class Kind { Seconds, RealSeconds, EndOfFrame };

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const noexcept;
    void await_resume() const noexcept {}

    Kind kind;
    float seconds;
};

// On the clock of the routine's segment.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}

// On the unscaled clock, in either segment.
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

// Until the segment's next pass, also while the game is paused.
inline Wait NextFrame() {
    return RealSeconds(0);
}

// Until this frame has been drawn.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame, 0};
}

// Tests `condition` now and then once per pass. Name the result before awaiting it when the lambda captures.
Routine Until(std::function<bool()> condition);

// Refers to a started routine. Awaiting it waits until that routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;

    // A routine that is in the middle of a step goes on to its next wait, and ends there.
    void Stop() const;

    Routine operator co_await() const;

    bool operator==(const RoutineHandle& other) const {
        return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
    }

private:
    std::weak_ptr<RoutineState> state_;
};

// Runs the first step before returning. The routine ends with its owner; disabling the owner does not stop it.
RoutineHandle StartRoutine(Owner owner, Routine routine, Segment segment = Segment::Frame);

void StopRoutines(Owner owner);

}  // namespace Engine
