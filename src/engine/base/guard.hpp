#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "engine/base/log.hpp"

namespace Engine {

// Runs game code; an exception ends it and is logged with `where`. True when it ran to its end.
template <class Work>
bool RunGuarded(std::string_view where, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        Log::Error("Exception in {}: {}", where, error.what());
    } catch (...) {
        Log::Error("Exception in {}", where);
    }
    return false;
}

// Restores an invariant however its scope is left.
template <class Action>
class [[nodiscard]] AtScopeEnd {
public:
    explicit AtScopeEnd(Action action) : action_(std::move(action)) {}
    ~AtScopeEnd() { action_(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

private:
    Action action_;
};

}  // namespace Engine
