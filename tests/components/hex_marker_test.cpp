/*
 * Places five hex markers in different states, draws them from above and checks the colour at the
 * centre of each. Hex positions are projected through the camera to find the pixels, so the check
 * follows the layout and not fixed screen points.
 */
#include "engine/render/camera.hpp"
#include "support/drawing.hpp"
#include "support/game_test.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/hex_info.hpp"

namespace {

using Engine::Vec3;
using Testing::IsColor;

// A strip of hexes seen from above, each marker coloured by what the hex allows.
class HexMarkers : public Testing::GameTest {
protected:
    static constexpr int kPlains = 8;

    HexInfoPoint& Place(int x, int y) {
        manager_->SetInfoPoint(HexUtility::Hex2Position(x, y), {.Blend = kPlains}, x, y >> 1, x, y);
        // Takes the last point in use as the one just placed, so it relies on new points being
        // added at the end.
        return *manager_->GetUsingPoints().back();
    }

    Testing::OffscreenDisplay display_;
    HexInfoManager* manager_ = Make("HexInfoManager: {}")->GetComponent<HexInfoManager>();
};

TEST_F(HexMarkers, EachTileShowsTheColourOfItsKind) {
    Place(0, 0);
    Place(2, 0).ChangeMoveable();
    Place(4, 0).SetBornUnit(true, MysteryTeamType::Player);
    Place(6, 0).SetBornUnit(true, MysteryTeamType::Enemy);
    Place(8, 0).SetBornUnit(true, MysteryTeamType::NPC);
    // Column 4 is the middle of columns 0 to 8, so the strip is centred under the camera.
    const Vec3 middle = HexUtility::Hex2Position(4, 0);
    auto* camera = Make(fmt::format("{{position: [{}, 40, {}], rotation: [90, 0, 0], Camera: {{main: true, "
                                    "orthographic: true, orthographicSize: 12, clear: color, background: black}}}}",
                                    middle.x, middle.z))
                       ->GetComponent<Engine::Camera>();
    const Engine::Image picture = display_.DrawFrame();

    // In the order the hexes were placed: entry i belongs to column 2 * i.
    const Engine::Color32 expected[] = {
        {0x3F, 0xBF, 0x5A, 255}, {0xD0, 0x40, 0x2F, 255}, {0x3D, 0x7B, 0xE0, 255},
        {0xF0, 0x8A, 0x24, 255}, {0xB0, 0x68, 0xD8, 255},
    };
    for (int i = 0; i < 5; ++i) {
        const Vec3 screen = camera->WorldToViewport(HexUtility::Hex2Position(2 * i, 0)) * Vec3(1280, 720, 1);
        // The viewport counts up from the bottom and the picture counts rows down from the top,
        // hence 720 minus y.
        EXPECT_THAT(picture.At(int(screen.x), 720 - int(screen.y)), IsColor(expected[i], 24)) << i;
    }
    EXPECT_THAT(picture.At(5, 5), IsColor({0, 0, 0, 255}));
}

}  // namespace
