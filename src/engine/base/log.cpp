/*
 * Sends each line to standard error and then to the registered listeners, all through one shared
 * state created on first use. The logger and the error count take care of their own
 * synchronisation; the mutex guards the listener list.
 */
#include "engine/base/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace Engine::Log {
namespace {

struct State {
    State() { logger.set_pattern("%H:%M:%S.%e %^%l%$ %v"); }

    spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::mutex mutex;
    std::vector<const Listener::Callback*> listeners;
    std::atomic<int> errors = 0;
};

// Never destroyed, so that destructors of other statics can still log.
State& Shared() {
    static State* state = new State;
    return *state;
}

spdlog::level::level_enum Native(Level level) {
    // Indexed by Level, so the order must match that enum.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

void Write(Level level, std::string_view text) {
    State& state = Shared();
    if (level == Level::Error) ++state.errors;
    state.logger.log(Native(level), spdlog::string_view_t(text.data(), text.size()));
    // Held while the callbacks run: one that logged, or created or destroyed a Listener, would
    // lock this mutex again on the same thread.
    const std::lock_guard lock(state.mutex);
    for (const Listener::Callback* listener : state.listeners) (*listener)(level, text);
}

int ErrorCount() {
    return Shared().errors;
}

void SetPrintedLevel(Level level) {
    Shared().logger.set_level(Native(level));
}

Listener::Listener(Callback callback) : callback_(std::move(callback)) {
    const std::lock_guard lock(Shared().mutex);
    Shared().listeners.push_back(&callback_);
}

Listener::~Listener() {
    // Waits for a Write that is calling listeners, so the callback isn't destroyed while in use.
    const std::lock_guard lock(Shared().mutex);
    std::erase(Shared().listeners, &callback_);
}

}  // namespace Engine::Log
