#include "sdk/core/version.hpp"

#include <fmt/format.h>

#include "engine/base/text.hpp"

namespace Ostrel::SDK::inline Core {

using namespace Engine;

OSLVersion::OSLVersion(const TextMap& info)
    : major(ParseInt(info.at("major")).value()),
      minor(ParseInt(info.at("minor")).value()),
      patch(ParseInt(info.at("patch")).value()),
      preRelease(info.at("pre_release")),
      build(info.at("build")),
      update(ParseInt(info.at("update")).value()),
      compactPreRelease(CompactPreRelease(preRelease)) {}

std::string OSLVersion::CompactPreRelease(std::string_view raw) {
    const std::vector<std::string> words = Split(raw, ' ');
    return words.size() == 2 ? ToLower(words[0]) + "." + words[1] : std::string(raw);
}

std::string OSLVersion::SemanticVersion() const {
    std::string text = fmt::format("{}.{}.{}", major, minor, patch);
    if (!preRelease.empty()) text += "-" + compactPreRelease;
    if (!build.empty()) text += "+" + build;
    return text;
}

std::string OSLVersion::GeneralName() const {
    return update > 0 ? fmt::format("{} with SU{}", SemanticVersion(), update) : SemanticVersion();
}

}  // namespace Ostrel::SDK::inline Core
