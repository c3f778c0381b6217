#pragma once

#include <filesystem>

namespace Bake {

// Turns the content sources into the resource tree.
void Run(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace Bake
