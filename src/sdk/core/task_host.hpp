#pragma once

#include <deque>
#include <mutex>

#include "engine/base/delegate.hpp"
#include "engine/scene/component.hpp"

namespace Ostrel::SDK::inline Foundation {

using Runnable = Engine::Delegate<>;

struct TimerTask {
    Runnable runnable;
    // Real seconds since the start.
    float nextExecutionTime = 0;
    // It has run.
    bool isScheduled = false;
};

class ITaskManager {
public:
    virtual ~ITaskManager() = default;

    virtual void AddRunnable(Runnable runnable) = 0;
    virtual Engine::RoutineHandle StartRoutine(Engine::Routine routine) = 0;
};

// Spreads the SDK's work over time, on the main thread: one runnable a frame, and a look at one timer a fixed step.
class OSLTaskHost : public Engine::Component, public ITaskManager {
public:
    // From any thread.
    void AddRunnable(Runnable runnable) override;
    // These two remove only the first that is equal.
    void RemoveRunnable(const Runnable& runnable);
    void RemoveTimerTask(const Runnable& runnable);
    // In real seconds.
    void AddTimerTask(Runnable runnable, float delay);

    Engine::RoutineHandle StartRoutine(Engine::Routine routine) override;

    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;

private:
    Runnable TakeRunnable();

    std::mutex mutex_;
    std::deque<Runnable> runnables_;
    std::deque<TimerTask> timers_;
};

}  // namespace Ostrel::SDK::inline Foundation
