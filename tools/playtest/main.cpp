#include <csignal>
#include <cstdlib>
#include <iostream>

#include "engine/base/log.hpp"
#include "playtest/commands.hpp"
#include "playtest/driver.hpp"

int main(int count, char** arguments) {
    const auto parsed = Engine::ParseCommandLine(Engine::Executable::Playtest, count, arguments);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    // A reader that leaves early must not keep the game from saving.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Playtest::Driver driver(std::get<Engine::LaunchOptions>(parsed));
        Playtest::Serve(driver, std::cin, std::cout);
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
