#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "engine/render/display.hpp"

namespace Engine {

inline void PrintTo(const Color32& color, std::ostream* out) {
    *out << Color::FromBytes(color).ToHex();
}

}  // namespace Engine

namespace Testing {

// Keep one as a member or a local to make a test draw. Without one, cameras only cull.
class OffscreenDisplay : public Engine::Display {
public:
    explicit OffscreenDisplay(Engine::IVec2 size = {1280, 720}) : Display({.size = size, .offscreen = true}) {}

    // Runs one frame and gives its picture. When ORV_TEST_PICTURES names a folder, the picture is also written there,
    // under the name of the test and `label`.
    Engine::Image DrawFrame(std::string_view label = {});
};

// Matches a pixel that is within `tolerance` of the colour in every channel, opacity included.
testing::Matcher<Engine::Color32> IsColor(Engine::Color32 color, int tolerance = 3);

int CountPixels(const Engine::Image& image, const testing::Matcher<Engine::Color32>& wanted);

}  // namespace Testing
