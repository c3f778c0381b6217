#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.hpp"

union SDL_Event;

namespace Engine {

class Display;

// Turns the window's mouse, touch and key events into the engine's input.
class InputEvents {
public:
    explicit InputEvents(const Display& display) : display_(display) {}

    // Other kinds of event are passed over.
    void Handle(const SDL_Event& event);

private:
    Vec2 MousePoint(int x, int y) const;
    void HandleFinger(const SDL_Event& event);

    const Display& display_;
    // The device's own id for each finger number in use.
    std::vector<std::optional<int64_t>> fingers_;
};

}  // namespace Engine
