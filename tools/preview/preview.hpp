#pragma once

#include <string>

#include "engine/render/image.hpp"

namespace Preview {

struct Options {
    // Of the template, as a resource.
    std::string path;
    Engine::IVec2 size{1280, 720};
    // Of frames to run first, for the intro to play.
    float seconds = 1;
    // Leaves out every component but the UI toolkit's, for a widget whose code needs a running game.
    bool bare = false;
};

// Draws a template on a canvas of its own, over the colour of grass. The resources must be mounted. Throws when the
// template is missing or wrong.
Engine::Image Draw(const Options& options);

}  // namespace Preview
