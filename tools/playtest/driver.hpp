#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/app/launch_options.hpp"
#include "engine/render/image.hpp"
#include "playtest/state.hpp"

namespace Engine {
class Application;
}

namespace Playtest {

// The real game in an offscreen window, on a virtual clock of 60 frames a second. It only presses and looks, and its
// input takes the same road as a real mouse's. Points are pixels from the top left, as in a screenshot. A request that
// makes no sense throws std::invalid_argument. A process can run the game once.
//
//     Playtest::Driver game({.dataDir = folder.Path(), .draw = false});
//     game.Wait(2);
//     game.Tap(game.Look().Find("UILoginDemo/Start")->Middle());
class Driver {
public:
    // Starts the game, with seed 1 unless there is another. Throws when it cannot.
    explicit Driver(Engine::LaunchOptions options);
    // Closes the window as a player would.
    ~Driver();

    // False once the game has chosen to end; nothing moves after that.
    bool IsRunning() const;

    void Wait(float seconds);
    void Tap(Engine::IVec2 point);
    void Drag(Engine::IVec2 from, Engine::IVec2 to, float seconds);
    // Where the mouse was last, at first in the middle. Positive zooms in.
    void Wheel(float steps);
    void Resize(Engine::IVec2 size);
    // By its SDL name, such as "Escape".
    void Key(std::string_view name);
    void Type(std::string_view text);

    // Each runs one frame, which is drawn whatever the options say.
    Engine::Image Shot();
    void Shot(const std::filesystem::path& file);

    State Look() const;

private:
    void RunFrames(int count);

    std::unique_ptr<Engine::Application> application_;
};

}  // namespace Playtest
