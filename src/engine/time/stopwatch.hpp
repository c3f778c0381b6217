#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// Real time since its creation, for the log.
class Stopwatch {
public:
    int64_t Milliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start_ = Clock::now();
};

}  // namespace Engine
