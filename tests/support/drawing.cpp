/*
 * Takes the picture of a single frame and judges its pixels by colour. The matcher made by IsColor
 * serves both for single expectations and for CountPixels, which applies it to each pixel of an
 * image.
 */
#include "support/drawing.hpp"

#include <cstdlib>
#include <fstream>

#include "support/engine_test.hpp"

namespace Testing {

using namespace Engine;

namespace {

MATCHER_P2(IsNear, color, tolerance, "is near " + testing::PrintToString(color)) {
    // The difference is taken as int, so it can be negative before abs. With a tolerance of 3, 250
    // matches 253 but not 254.
    const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(arg.r, color.r) && near(arg.g, color.g) && near(arg.b, color.b) && near(arg.a, color.a);
}

}  // namespace

Image OffscreenDisplay::DrawFrame(std::string_view label) {
    RunFrames();
    Image picture = Screenshot();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (const char* folder = std::getenv("ORV_TEST_PICTURES"); folder && test) {
        // Parameterised tests have slashes in their names, which would be read as folders:
        // "A/B.C/0.png" becomes "A_B.C_0.png".
        const std::string name = fmt::format("{}.{}{}.png", test->test_suite_name(), test->name(), label);
        std::ofstream(std::filesystem::path(folder) / ReplaceAll(name, "/", "_"), std::ios::binary) << picture.ToPng();
    }
    return picture;
}

testing::Matcher<Color32> IsColor(Color32 color, int tolerance) {
    return IsNear(color, tolerance);
}

int CountPixels(const Image& image, const testing::Matcher<Color32>& wanted) {
    return static_cast<int>(
        std::ranges::count_if(image.Pixels(), [&](Color32 pixel) { return wanted.Matches(pixel); }));
}

}  // namespace Testing
