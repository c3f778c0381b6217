#include "engine/base/worker.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine::Worker::Detail {
namespace {

class Queue {
public:
    ~Queue() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        woken_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Post(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { Serve(); });
        }
        woken_.notify_one();
    }

private:
    void Serve() {
        std::unique_lock lock(mutex_);
        while (true) {
            woken_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            // A job's own task keeps what the job throws for the one who takes its result.
            job();
            // The job goes with what it held before the next is waited for.
            job = nullptr;
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

Queue& Shared() {
    static Queue queue;
    return queue;
}

}  // namespace

void Post(std::function<void()> job) {
    Shared().Post(std::move(job));
}

}  // namespace Engine::Worker::Detail
