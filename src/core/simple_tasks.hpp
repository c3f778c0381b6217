#pragma once

#include <functional>
#include <memory>
#include <vector>

// Runs tasks that report their end through a callback. The callbacks stay good after the runner has gone.
class SimpleTaskRunner {
public:
    using Callback = std::function<void()>;
    // Calls `done` when it has finished, at once or later. Only the first call counts.
    using Task = std::function<void(Callback done)>;

    virtual ~SimpleTaskRunner() = default;

    // Ignored while the runner plays.
    void Add(Task task);

    // The tasks stay, and can be played again.
    void Play(Callback onCompleted = {});

    bool IsPlaying() const { return *mIsPlaying; }

protected:
    // Runs one or more tasks and then calls `complete`.
    virtual void Run(std::vector<Task> tasks, Callback complete) const = 0;

private:
    std::vector<Task> mList;
    std::shared_ptr<bool> mIsPlaying = std::make_shared<bool>(false);
};

// Starts all its tasks at once.
class SimpleMultiTask final : public SimpleTaskRunner {
    void Run(std::vector<Task> tasks, Callback complete) const override;
};

// Starts each task when the one before it is done.
class SimpleSingleTask final : public SimpleTaskRunner {
    void Run(std::vector<Task> tasks, Callback complete) const override;
};
