#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/base/guard.hpp"

// One thread beside the main one, for work that would stall a frame, such as decoding a picture ahead of its first
// draw. Jobs run one at a time, in the order in which they came.
//
// A job shares nothing with the thread that handed it over: it owns copies of what it reads, and its result goes back
// through a std::future alone. Exactly one thread runs it, the one that wins an atomic flag: the worker, or the thread
// that takes the result before the worker has come to it. So no memory is written by one thread while another reads
// it, without locks in the jobs themselves.
namespace Engine::Worker {

namespace Detail {
void Post(std::function<void()> job);
}  // namespace Detail

// What a job will give.
template <class Result>
class Pending {
public:
    Pending() = default;
    Pending(Pending&& other) noexcept = default;
    Pending& operator=(Pending&& other) noexcept {
        Drop();
        job_ = std::move(other.job_);
        return *this;
    }
    // A job that has not started yet when it is let go of never does.
    ~Pending() { Drop(); }

    bool Valid() const { return job_ != nullptr; }

    // The result, or what the job threw. Waits for a job that the worker has started; one that it has not is run
    // here and now, rather than after all those that came before it. Leaves this empty.
    Result Take() {
        const std::shared_ptr<Job> job = std::move(job_);
        if (!job->claimed.test_and_set()) job->task();
        return job->result.get();
    }

private:
    template <class Work>
    friend auto Run(Work work) -> Pending<std::invoke_result_t<Work&>>;

    struct Job {
        explicit Job(std::packaged_task<Result()> made) : task(std::move(made)), result(task.get_future()) {}
        std::packaged_task<Result()> task;
        std::future<Result> result;
        std::atomic_flag claimed;
    };

    void Drop() {
        if (job_) job_->claimed.test_and_set();
        job_ = nullptr;
    }

    std::shared_ptr<Job> job_;
};

// Hands the job over; the worker starts at the first. Jobs that have not started when the program ends never run.
template <class Work>
auto Run(Work work) -> Pending<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    Pending<Result> pending;
    // What the job owns, such as the bytes that it decodes, goes once it has run, though its result may wait long to
    // be taken.
    std::packaged_task<Result()> task([owned = std::optional<Work>(std::move(work))]() mutable -> Result {
        const AtScopeEnd release([&] { owned.reset(); });
        return (*owned)();
    });
    pending.job_ = std::make_shared<typename Pending<Result>::Job>(std::move(task));
    Detail::Post([job = pending.job_] {
        if (!job->claimed.test_and_set()) job->task();
    });
    return pending;
}

}  // namespace Engine::Worker
