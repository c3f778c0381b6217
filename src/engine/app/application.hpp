#pragma once

#include <optional>

#include "engine/app/input_events.hpp"
#include "engine/app/launch_options.hpp"
#include "engine/render/display.hpp"

namespace Engine {

// The running program: its data folder, its resources, its window and the frames. Minimising the window pauses it.
// Closing the window, SIGTERM, SIGINT and App::Quit end it, and it is paused then too, so that the game can save.
class Application {
public:
    // Throws, with one sentence for the player, when the data folder, the resources or the display cannot be had.
    Application(const std::string& title, const LaunchOptions& options);
    // Pauses, shuts the engine down and flushes the preferences.
    ~Application();

    // Runs frames in real time until it is told to end.
    void Run();

    // Handles the window's events and then, unless it is paused or ending, runs one frame that counts as `seconds`.
    void Step(float seconds);

    bool IsPaused() const { return paused_; }
    Display& GetDisplay() { return display_; }

private:
    void Handle(const SDL_Event& event);
    void SetPaused(bool paused);
    void ApplyDisplaySettings();

    Display display_;
    InputEvents input_{display_};
    bool paused_ = false;
    // As last handed to the display.
    std::optional<bool> verticalSync_, keepAwake_;
};

}  // namespace Engine
