#pragma once

#include <string>
#include <string_view>

#include "data/json/px_base_class.hpp"

namespace Pellix::CoreClasses {

// The epoch is the start of 1970.
class PxDateTime : public PxBaseClass {
public:
    static double SecondsToHours(double seconds) { return seconds / 3600; }

    // From 1 to 366.
    static int EpochToDayOfYear(double epoch);

    // Rounded down to whole units.
    static double GetSecondsFromEpoch();
    static double GetMilisecondsFromEpoch();
    static double GetSecondsFromEpochLocal();

    // "2030-01-31T23:59:00".
    static std::string GetTimeNowUtc();

    // Of "h:m:s". A part that is missing, no number or beyond 16 bits counts as 0.
    static int HmsToSeconds(std::string_view hms);

    // "01:01:01"; a negative time counts as 0.
    static std::string SecondsToHms(int seconds);
};

}  // namespace Pellix::CoreClasses
