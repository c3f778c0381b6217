#pragma once

#include <deque>

#include "sdk/core/task_host.hpp"

namespace Ostrel::SDK {

// The SDK's home on the main thread; its object lives for the whole run.
class OSLSDKHost final : public OSLTaskHost {
public:
    // One a frame, after the task host's runnable.
    void RunInMainThread(Runnable action) { actions_.push_back(std::move(action)); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDispose() override;

private:
    std::deque<Runnable> actions_;
};

class OSLSDKMain {
public:
    using OnInitComplete = Engine::Delegate<>;

    // Calls back once: when the host has started, or at once if it already has.
    static void Init(OnInitComplete initDelegate);

    static bool sHasInit() { return hasInit_; }
    // None before Init.
    static OSLSDKHost* Host() { return host_; }

private:
    friend OSLSDKHost;

    static inline bool hasInit_ = false;
    static inline Engine::Ref<OSLSDKHost> host_;
    static inline Engine::Event<> sInitDelegate;
};

}  // namespace Ostrel::SDK
