#pragma once

#include <functional>

// The calendar clock. Game time is in engine/time/time.hpp.
namespace Engine::WallClock {

// Seconds since 1970, UTC.
double UnixSeconds();

// What is added to UTC to get the local time now, in seconds.
int LocalOffset();

// Replaces the system's clock and time zone, until `unixSeconds` is set to none again.
void SetSource(std::function<double()> unixSeconds, int localOffset = 0);

}  // namespace Engine::WallClock
