#pragma once

#include <cstdint>

#include "engine/base/wall_clock.hpp"

// The server keeps its dates as ticks of a tenth of a microsecond since the first day of year 1, UTC.
namespace CalendarTicks {

inline constexpr int64_t kPerSecond = 10'000'000;
inline constexpr int64_t kAtUnixEpoch = 621'355'968'000'000'000;

inline int64_t Now() {
    return kAtUnixEpoch + static_cast<int64_t>(Engine::WallClock::UnixSeconds() * kPerSecond);
}

inline double SecondsUntil(int64_t ticks) {
    return static_cast<double>(ticks - Now()) / kPerSecond;
}

}  // namespace CalendarTicks
