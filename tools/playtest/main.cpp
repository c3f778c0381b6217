/*
 * Starts either a session driven by commands on standard input or the random player, which runs
 * this same program as a child. The random player's own options are taken out first, and the
 * engine's parser gets the rest in both modes, so a command line it turns down ends here before
 * any game starts. Bad options for the random player return 2, and an exception from a session
 * returns EXIT_FAILURE.
 */
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/base/log.hpp"
#include "playtest/commands.hpp"
#include "playtest/driver.hpp"
#include "playtest/random_player.hpp"

namespace {

// Starts this program again for each run of the game, with the options that it was given.
int PlayAtRandom(const Playtest::RandomPlayRequest& request, std::vector<std::string> arguments) {
    // The link names the running binary whatever the working directory or argv[0] is.
    const Playtest::RandomPlay play{.game = std::filesystem::read_symlink("/proc/self/exe"),
                                    .arguments = std::move(arguments),
                                    .seed = request.seed,
                                    .minutes = request.minutes};
    return Playtest::PlayAtRandom(play, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int count, char** arguments) {
    std::vector<std::string> words(arguments + 1, arguments + count);
    Playtest::RandomPlayRequest request;
    try {
        request = Playtest::TakeRandomPlayRequest(words);
    } catch (const std::invalid_argument& error) {
        std::cerr << "orv-playtest: " << error.what() << '\n';
        return 2;
    }
    // These pointers reach into `words`, which must stay unchanged until the parser is done.
    std::vector<const char*> rest{arguments[0]};
    for (const std::string& word : words) rest.push_back(word.c_str());
    const auto parsed =
        Engine::ParseCommandLine(Engine::Executable::Playtest, static_cast<int>(rest.size()), rest.data());
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    // A reader that leaves early must not keep the game from saving.
    std::signal(SIGPIPE, SIG_IGN);
    if (request.wanted) {
        // Each start of a game gets a --seed of its own appended, so one given here would compete
        // with it.
        if (std::get<Engine::LaunchOptions>(parsed).seed) {
            std::cerr << "orv-playtest: the random player chooses the game's seed from its own\n";
            return 2;
        }
        return PlayAtRandom(request, std::move(words));
    }
    try {
        Playtest::Driver driver(std::get<Engine::LaunchOptions>(parsed));
        Playtest::Serve(driver, std::cin, std::cout);
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
