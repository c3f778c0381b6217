#pragma once

#include <filesystem>
#include <string_view>

namespace Orv::ResourcesPathConfig {

// Before the name of every configuration table.
inline constexpr std::string_view JsonRoot = "Json/";

// The folder of loose table files, with a closing separator.
std::filesystem::path StandaloneJsonRoot();

}  // namespace Orv::ResourcesPathConfig
