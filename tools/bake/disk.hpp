#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Bake {

std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Replaces the file in one move, making its folders; does nothing, and gives false, when it already has these bytes.
// Throws when it cannot be written.
bool WriteIfChanged(const std::filesystem::path& file, std::string_view bytes);

// True for a relative path that cannot lead out of the folder that it is appended to.
bool StaysInside(const std::filesystem::path& relative);

}  // namespace Bake
