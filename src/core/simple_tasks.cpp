/*
 * Plays a list of callback-style tasks, either all together or one after another. Play hands a
 * copy of the list to Run, and the state needed until the end lives in shared pointers held by the
 * callbacks.
 */
#include "core/simple_tasks.hpp"

#include <utility>

namespace {

using Callback = SimpleTaskRunner::Callback;
using Task = SimpleTaskRunner::Task;

// All copies of the result together call `callback` at most once.
Callback Once(Callback callback) {
    return [pending = std::make_shared<Callback>(std::move(callback))] {
        // The callback is taken out before it is called, so a repeated call from inside it finds
        // nothing.
        if (const Callback call = std::exchange(*pending, nullptr)) call();
    };
}

void RunFrom(size_t index, const std::shared_ptr<const std::vector<Task>>& tasks, const Callback& complete) {
    if (index == tasks->size()) return complete();
    (*tasks)[index](Once([index, tasks, complete] { RunFrom(index + 1, tasks, complete); }));
}

}  // namespace

void SimpleTaskRunner::Add(Task task) {
    if (task && !IsPlaying()) mList.push_back(std::move(task));
}

void SimpleTaskRunner::Play(Callback onCompleted) {
    // Handled here because the countdown in SimpleMultiTask would never fire for zero tasks.
    if (mList.empty()) {
        if (onCompleted) onCompleted();
        return;
    }
    *mIsPlaying = true;
    Run(mList, [isPlaying = mIsPlaying, onCompleted = std::move(onCompleted)] {
        // The runner still counts as playing during this callback, so an Add from it is ignored.
        if (onCompleted) onCompleted();
        *isPlaying = false;
    });
}

void SimpleMultiTask::Run(std::vector<Task> tasks, Callback complete) const {
    // The count is full before the first task starts, so tasks that finish at once cannot complete
    // the run early.
    const Callback countDown = [left = std::make_shared<size_t>(tasks.size()), complete = std::move(complete)] {
        if (--*left == 0) complete();
    };
    for (const Task& task : tasks) task(Once(countDown));
}

void SimpleSingleTask::Run(std::vector<Task> tasks, Callback complete) const {
    RunFrom(0, std::make_shared<const std::vector<Task>>(std::move(tasks)), complete);
}
