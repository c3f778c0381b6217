#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine::Resources {

// Where the file that ReadFile would read lies, for those who want it as an address.
std::optional<std::filesystem::path> PathOnDisk(std::string_view path, std::string_view extensions);

}  // namespace Engine::Resources
