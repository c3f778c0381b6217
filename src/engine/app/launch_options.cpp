/*
 * Sets up a parser whose options write straight into one LaunchOptions, runs it, and gives back
 * either those options or an exit status. The executable alone decides whether the run is
 * offscreen, and with it which options exist. A mistake found in a value is thrown from within the
 * parsing and ends in the same message as one that the parser finds itself.
 */
#include "engine/app/launch_options.hpp"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/app/app.hpp"
#include "engine/base/text.hpp"

namespace Engine {
namespace {

constexpr int kUsageError = 2;

IVec2 ParseSize(const std::string& text) {
    const std::vector<std::string> sides = Split(text, 'x');
    // A side that is no number becomes 0, which the range below turns down. The count of sides is
    // still needed: "800" has the same front and back, and "800x5x600" would pass as 800 by 600.
    const IVec2 size(ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0));
    if (sides.size() != 2 || size != glm::clamp(size, kSmallestSide, kLargestSide)) {
        throw CLI::ValidationError(
            "--size", fmt::format("\"{}\" is not WxH with sides from {} to {}", text, kSmallestSide, kLargestSide));
    }
    return size;
}

}  // namespace

std::variant<LaunchOptions, int> ParseCommandLine(Executable executable, int count, const char* const* arguments) {
    LaunchOptions options;
    options.offscreen = executable == Executable::Playtest;
    const std::string name = options.offscreen ? "orv-playtest" : "orv";
    CLI::App parser(options.offscreen ? "Plays Orv by commands from standard input." : "A real-time strategy game.",
                    name);

    parser.set_version_flag("--version", fmt::format("{} {}", name, App::Version()), "Print the version and exit");
    // A playtest has to name its folder, so it cannot fall back on the user's own data.
    parser.add_option("--data-dir", options.dataDir, "The folder for saves and preferences")
        ->type_name("DIR")
        ->required(options.offscreen);
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.size = ParseSize(text); }, "The window's size in pixels")
        ->type_name("WxH");
    parser.add_flag(
        "--dev", options.development,
        "Ask for the server at start-up, allow the cheats, and open the debug options and the console with F1");
    parser.add_option("--scene", options.scene, "Open a developer scene after start-up")->type_name("NAME");
    if (options.offscreen) {
        parser.add_option("--seed", options.seed, "The seed of the game's chance")->type_name("N");
        parser.add_flag_callback("--no-draw", [&] { options.draw = false; }, "Draw only for screenshots");
    } else {
        parser.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    }

    try {
        parser.parse(count, arguments);
    } catch (const CLI::Success& request) {
        // Help and version arrive as exceptions too. Success derives from Error, so it has to be
        // caught first, or they would be reported as mistakes.
        return parser.exit(request);
    } catch (const CLI::Error& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", name, error.what());
        return kUsageError;
    }
    return options;
}

}  // namespace Engine
