#pragma once

#include <string>
#include <string_view>

#include "sdk/core/helpers.hpp"

namespace Ostrel::SDK::inline Core {

struct OSLVersion {
    OSLVersion() = default;
    // From "major", "minor", "patch", "pre_release", "build" and "update". Throws when one is missing or no number.
    explicit OSLVersion(const TextMap& info);

    // "Beta 2" becomes "beta.2"; anything but two words stays.
    static std::string CompactPreRelease(std::string_view raw);

    // "1.2.3-beta.2+build"
    std::string SemanticVersion() const;
    // "1.2.3 with SU2"
    std::string GeneralName() const;

    int major = 0;
    int minor = 0;
    int patch = 0;
    std::string preRelease;
    std::string build;
    int update = 0;
    std::string compactPreRelease;
};

}  // namespace Ostrel::SDK::inline Core
