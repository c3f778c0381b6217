#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/ref.hpp"

// Calls that run later. They run in order of their deadlines, never inside the call that schedules them nor in the
// pass that is already running, a repeating one at most once a frame, and they end with their owner.
namespace Engine {

// Calls on the scaled clock, keyed by owner and name. Several may share a name.
namespace TimedCalls {

void After(Owner owner, std::string_view name, float delay, std::function<void()> call);
void Every(Owner owner, std::string_view name, float firstDelay, float period, std::function<void()> call);
void Cancel(Owner owner, std::string_view name);
void CancelAll(Owner owner);
bool IsPending(Owner owner, std::string_view name);

}  // namespace TimedCalls

struct ScheduledCall;

struct TimerOptions {
    bool looping = false;
    bool realTime = false;
};

// A one-shot or looping timer of the timer service. A single-mode scene load cancels them all.
class Timer {
public:
    Timer() = default;

    static Timer Start(Owner owner, float seconds, std::function<void()> call, TimerOptions options = {});
    static void CancelAll();

    bool IsPending() const;
    void Cancel() const;

private:
    std::weak_ptr<ScheduledCall> call_;
};

}  // namespace Engine
