/*
 * Reads the system's clock and time zone, or the replacement for both while one is set.
 */
#include "engine/base/wall_clock.hpp"

#include <chrono>
#include <ctime>

namespace Engine::WallClock {
namespace {

std::function<double()> source;
int sourceOffset = 0;

}  // namespace

double UnixSeconds() {
    if (source) return source();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int LocalOffset() {
    // The stored offset counts only while a source is set, so clearing the source also brings back
    // the system's time zone.
    if (source) return sourceOffset;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void SetSource(std::function<double()> unixSeconds, int localOffset) {
    source = std::move(unixSeconds);
    sourceOffset = localOffset;
}

}  // namespace Engine::WallClock
