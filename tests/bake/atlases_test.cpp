/*
 * Bakes small atlas sources from a scratch folder and checks the resulting sprites pixel by pixel.
 * Both tests write their sources first and then call BakeCleanly, which also mounts the output so
 * that Resources can load from it. Expected colours come from the palette that the fixture writes:
 * gold is 255, 192, 0 and ink is 0, 0, 64.
 */
#include "bake/bake_fixture.hpp"
#include "engine/render/sprite.hpp"

namespace {

using namespace Engine;

class Atlases : public Testing::BakeTest {};

// From the sprite's top left.
Color32 PixelOf(const Sprite& sprite, int x, int y) {
    // Negative offsets, or ones past the size, reach the margin around the sprite on its sheet.
    const IVec2 corner = sprite.Layout().rect.Min();
    return sprite.GetTexture()->Pixels().At(corner.x + x, corner.y + y);
}

TEST_F(Atlases, DrawingsKeepTheirBordersAndPaletteColours) {
    Source("Sources/Atlases/UI/Kit/panel.svg", R"(<!-- fill: the left half -->
        <svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" data-border="1 2 3 4" data-scale="2">
        <rect width="10" height="5" fill="gold"/><rect y="5" width="10" height="5" style="fill: ink@0.2"/></svg>)");
    BakeCleanly();
    const auto panel = Resources::Load<Sprite>("UI/Kit/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Size(), Vec2(40, 20));
    // Borders are doubled with the picture and reordered to first, fourth, third, second: 1 2 3 4
    // gives 2, 8, 6, 4.
    EXPECT_EQ(panel->Layout().border, Vec4(2, 8, 6, 4));
    EXPECT_EQ(panel->Layout().pixelsPerUnit, 200);
    // The sheet ends with the picture's margin, on a multiple of four.
    EXPECT_EQ(panel->GetTexture()->Size(), IVec2(48, 28));
    EXPECT_EQ(PixelOf(*panel, 19, 0), (Color32{255, 192, 0, 255}));
    // The opacity after the @ becomes alpha: 0.2 * 255 = 51.
    EXPECT_EQ(PixelOf(*panel, 0, 19).a, 51);
    // Neither the margin nor the clear half may darken the edges under filtering.
    EXPECT_EQ(PixelOf(*panel, -1, -1), (Color32{255, 192, 0, 255}));
    EXPECT_EQ(PixelOf(*panel, 20, 0), (Color32{255, 192, 0, 0}));
}

TEST_F(Atlases, IconsAreComposedOnPlatesAndGetTemplates) {
    Scratch().Write("icons.json",
                    R"({"icons": {"box": {"body": "<path fill=\"currentColor\" d=\"M0 0h512v512H0z\"/>"}}})");
    Source("Sources/Plates/square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 2">
        <rect width="2" height="2" fill="currentColor"/></svg>)");
    Source("Sources/Atlases/Icons/items.yaml", R"(
        templates: Prefab/Items
        defaults: {size: 32, color: gold}
        icons:
          bare: box
          mounted: {icon: box, plate: square, plateColor: ink, scale: 0.5})");
    BakeCleanly();
    EXPECT_EQ(PixelOf(*Resources::Load<Sprite>("Icons/bare"), 1, 1), (Color32{255, 192, 0, 255}));
    const DataNode mounted = Resources::ReadFile("Prefab/Items/mounted", "yaml").value().ParseYaml();
    const Sprite& sprite = *Resources::Require<Sprite>(mounted["AssetPackage"]["Resource"]);
    // At scale 0.5 the icon covers the middle 16 of 32 pixels, 8 to 23, so 6 shows the plate and 9
    // the icon.
    EXPECT_EQ(PixelOf(sprite, 6, 6), (Color32{0, 0, 64, 255}));
    EXPECT_EQ(PixelOf(sprite, 9, 9), (Color32{255, 192, 0, 255}));
}

}  // namespace
