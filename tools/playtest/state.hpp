#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"

// What a player could see. Points on the screen are pixels from the top left.
namespace Playtest {

// A visible node that shows text or takes input.
struct UiNode {
    Engine::IVec2 Middle() const { return corner + size / 2; }

    std::string path;
    Engine::IVec2 corner, size;
    std::string text;
    // A tap on the middle would reach it.
    bool tappable = false;
};

struct UnitView {
    int uid = 0;
    int kind = 0;
    int state = 0;
    int battle = 0;
    int64_t owner = 0;
    int hp = 0;
    // The world's x and z.
    Engine::Vec2 position;
    // None while it is not on the screen.
    std::optional<Engine::IVec2> screen;
};

struct State {
    static State Capture();

    // The topmost node whose path ends with these names, if any.
    std::optional<UiNode> Find(std::string_view pathEnd) const;

    // "login", "world", "mystery", "regameLogin" or another scene's name.
    std::string scene;
    std::string screen;
    bool paused = false;
    int64_t player = 0;
    int64_t gold = 0;
    // Log lines at error level so far.
    int errors = 0;
    std::vector<UiNode> ui;
    // Without the environment objects.
    std::vector<UnitView> units;
};

}  // namespace Playtest
