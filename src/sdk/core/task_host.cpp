#include "sdk/core/task_host.hpp"

#include <algorithm>

#include "engine/time/time.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {
namespace {

void Note(std::string_view message) {
    UniformLogger::Info("OSLTaskHost", message);
}

float RealTime() {
    return static_cast<float>(Engine::Time::Unscaled());
}

}  // namespace

void OSLTaskHost::AddRunnable(Runnable runnable) {
    Note("AddRunnable");
    const std::lock_guard lock(mutex_);
    runnables_.push_back(std::move(runnable));
}

void OSLTaskHost::RemoveRunnable(const Runnable& runnable) {
    Note("RemoveRunnable");
    const std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(runnables_, runnable);
    if (found != runnables_.end()) runnables_.erase(found);
}

void OSLTaskHost::AddTimerTask(Runnable runnable, float delay) {
    Note("addTimerTask");
    timers_.push_back({std::move(runnable), RealTime() + delay});
}

void OSLTaskHost::RemoveTimerTask(const Runnable& runnable) {
    const auto found = std::ranges::find(timers_, runnable, &TimerTask::runnable);
    if (found != timers_.end()) timers_.erase(found);
}

Engine::RoutineHandle OSLTaskHost::StartRoutine(Engine::Routine routine) {
    return Component::StartRoutine(std::move(routine));
}

void OSLTaskHost::OnStart() {
    Note("task host started");
}

Runnable OSLTaskHost::TakeRunnable() {
    const std::lock_guard lock(mutex_);
    if (runnables_.empty()) return {};
    const Runnable first = std::move(runnables_.front());
    runnables_.pop_front();
    return first;
}

void OSLTaskHost::OnFrame() {
    const Runnable runnable = TakeRunnable();
    if (!runnable) return;
    Note("null != action");
    runnable();
}

void OSLTaskHost::OnFixedStep() {
    if (timers_.empty()) return;
    TimerTask task = std::move(timers_.front());
    timers_.pop_front();
    Note("null != timerTask");
    if (task.isScheduled || task.nextExecutionTime >= RealTime()) return timers_.push_back(std::move(task));
    Note("timerTask.Runnable?.Invoke()");
    task.runnable();
    task.isScheduled = true;
}

}  // namespace Ostrel::SDK::inline Foundation
