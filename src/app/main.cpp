/*
 * Turns the command line into launch options, runs the game with them and reports the outcome as
 * the exit status.
 */
#include <cstdlib>

#include "app/game.hpp"
#include "engine/app/application.hpp"
#include "engine/base/log.hpp"

int main(int count, char** arguments) {
    const auto parsed = Engine::ParseCommandLine(Engine::Executable::Game, count, arguments);
    // An int here is a finished exit status, so no application is made.
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    try {
        Engine::Application application(Orv::kTitle, std::get<Engine::LaunchOptions>(parsed));
        if (!Orv::StartGame()) return EXIT_FAILURE;
        application.Run();
    } catch (const std::exception& error) {
        Engine::Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
