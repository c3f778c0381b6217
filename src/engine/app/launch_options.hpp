#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/math.hpp"

namespace Engine {

struct LaunchOptions {
    // Empty for the user's own data folder.
    std::filesystem::path dataDir;
    IVec2 size{1280, 720};
    bool fullscreen = false;
    bool development = false;
    std::string scene;
    // Without one, every run differs.
    std::optional<uint64_t> seed;
    // Without a window or sound.
    bool offscreen = false;
    bool draw = true;
};

// Of a window, in pixels.
inline constexpr int kSmallestSide = 64;
inline constexpr int kLargestSide = 8192;

enum class Executable { Game, Playtest };

// The options, or the status to exit with once the help, the version or one line on the mistake has been printed.
std::variant<LaunchOptions, int> ParseCommandLine(Executable executable, int count, const char* const* arguments);

}  // namespace Engine
