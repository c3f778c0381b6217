/*
 * Reads the wall clock in whole units and converts between epoch seconds, calendar fields and
 * "h:m:s" texts.
 */
#include "data/json/px_date_time.hpp"

#include <fmt/chrono.h>

#include <cmath>

#include "engine/base/text.hpp"
#include "engine/base/wall_clock.hpp"

namespace Pellix::CoreClasses {
namespace {

std::tm Calendar(double epoch) {
    // A plain cast would round towards zero and put -0.5 on 1 January 1970; the floor gives -1,
    // which is the last day of 1969.
    return fmt::gmtime(static_cast<std::time_t>(std::floor(epoch)));
}

}  // namespace

int PxDateTime::EpochToDayOfYear(double epoch) {
    return Calendar(epoch).tm_yday + 1;
}

double PxDateTime::GetSecondsFromEpoch() {
    return std::floor(Engine::WallClock::UnixSeconds());
}

double PxDateTime::GetMilisecondsFromEpoch() {
    return std::floor(Engine::WallClock::UnixSeconds() * 1000);
}

double PxDateTime::GetSecondsFromEpochLocal() {
    return GetSecondsFromEpoch() + Engine::WallClock::LocalOffset();
}

std::string PxDateTime::GetTimeNowUtc() {
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}", Calendar(GetSecondsFromEpoch()));
}

int PxDateTime::HmsToSeconds(std::string_view hms) {
    const std::vector<std::string> parts = Engine::Split(hms, ':');
    const auto part = [&](size_t index) {
        const int value = index < parts.size() ? Engine::ParseInt(parts[index]).value_or(0) : 0;
        // The 16-bit limit keeps the sum within an int: three parts of 32767 make 119959987. Parts
        // above 59 are accepted, so "0:90:0" is 5400.
        return std::in_range<int16_t>(value) ? value : 0;
    };
    return part(0) * 3600 + part(1) * 60 + part(2);
}

std::string PxDateTime::SecondsToHms(int seconds) {
    seconds = std::max(seconds, 0);
    // Hours do not wrap at a day: 90061 gives "25:01:01".
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace Pellix::CoreClasses
