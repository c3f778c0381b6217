/*
 * Tests the scene components around the terrain: cameras that draw single layers, the sun's shadow
 * view, hex materials and flowing water. Most tests build objects from short YAML, let frames or
 * seconds pass and then read the cameras, materials or shader globals. Those that look at pixels
 * or screen sizes open a display first, and those that need the terrain open the map.
 */
#include "data/layer_config.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "terrain/hex_materials.hpp"
#include "terrain/terrain_fixture.hpp"

using namespace Engine;
using namespace Testing;
namespace LayerConfig = Orv::LayerConfig;

namespace {

TEST_F(TerrainTest, LayerCamerasTakeTheirLayersAndFollowTheMainCamera) {
    OpenDisplay();
    Camera& main = *Make("Camera: {main: true, depth: 0}")->GetComponent<Camera>();
    // taken tells whether the main camera stops drawing the layer itself, and replaced whether the
    // follower draws with a shader of its own in place of the materials'.
    const struct {
        const char* components;
        int layer;
        float depth;
        ClearMode clear;
        bool taken, replaced;
    } cases[] = {
        {"StreetMaskRender: {}", LayerConfig::Street(), -9, ClearMode::Color, true, true},
        {"StreetRender: {}", LayerConfig::Street(), -8, ClearMode::Depth, true, false},
        {"{Camera: {}, DepthRender: {}}", LayerConfig::Default(), -11, ClearMode::Depth, false, false},
        {"DiscoverBuildingRender: {}", LayerConfig::Discover(), 1, ClearMode::Nothing, true, true},
        {"EffectObjRender: {}", LayerConfig::Effect(), 2, ClearMode::Nothing, true, false},
    };
    for (const auto& [components, layer, depth, clear, taken, replaced] : cases) {
        SCOPED_TRACE(components);
        SceneObject* follower = Make(components);
        SceneObject* thing = Make("MeshRenderer: {}", &main.Object());
        thing->SetLocalPosition({0, 0, 5});
        thing->SetLayer(layer);
        thing->GetComponent<MeshRenderer>()->SetMesh(Mesh::Quad());
        RunFrames();
        // The main camera moves only after the follower has run a frame, so a follower that copied
        // it just once would fail. The depth goes into the position and field of view to make them
        // differ from case to case.
        main.Object().SetPosition({depth, 45, 7});
        main.SetFieldOfView(50 + depth);
        RunFrames();
        const Camera& camera = *follower->GetComponent<Camera>();
        EXPECT_EQ(camera.Projection() * camera.View(), main.Projection() * main.View());
        EXPECT_EQ(camera.CullingMask(), LayerMask::Only(layer));
        EXPECT_EQ(camera.Depth(), depth);
        EXPECT_EQ(camera.GetClearMode(), clear);
        EXPECT_EQ(camera.ReplacementShader() != nullptr, replaced);
        EXPECT_EQ(main.CullingMask().Contains(layer), !taken);
    }
    EXPECT_EQ(ShaderGlobals().GetTexture("_DepthTexture")->Size(), Screen::Size());
}

TEST_F(TerrainTest, EffectsShowOverTheClouds) {
    OpenDisplay();
    OpenMap();
    // Two equal red quads, 20 apart so that they do not overlap; only the first is on the effect
    // layer.
    for (const char* place : {"position: [90, 1, -100], layer: Effect", "position: [110, 1, -100]"}) {
        const std::string look = "scale: 8, MeshRenderer: {material: {shader: Shaders/Unlit, _Color: '#FF0000'}}";
        Make(fmt::format("{{{}, {}}}", place, look))->GetComponent<MeshRenderer>()->SetMesh(Mesh::Quad());
    }
    RunFrames();
    const Image frame = display->DrawFrame();
    EXPECT_THAT(Shown(frame, 90, -99), IsColor({255, 0, 0}));
    // Pure red has no blue, so a high blue value means that the clouds cover the second quad.
    EXPECT_GT(Shown(frame, 110, -99).b, 200);
}

TEST_F(TerrainTest, TheDeveloperSceneLiftsTheFogAfterASecond) {
    ASSERT_TRUE(Scenes::LoadNow("terrain"));
    // The two waits end at 0.9 and 1.1 seconds, on either side of the moment the fog lifts.
    RunSeconds(0.9f);
    EXPECT_GT(World().WorldWidth(), 0);
    EXPECT_EQ(ShaderGlobals().GetFloat("_Cheat"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(ShaderGlobals().GetFloat("_Cheat"), 1);
}

TEST_F(TerrainTest, TheSunsViewWidensWithTheCameraHeightAndNeedsASun) {
    OpenDisplay();
    Make("Camera: {main: true}");
    // No map is open yet, so there is no sun to cast shadows and nothing is rendered.
    EXPECT_FALSE(ShadowMaker().Render());

    OpenMap();
    ShadowMaker& shadows = *Parts().shadowMaker;
    // From height 10 to 40 the half height grows by 37.5, and over the next 60 by only as much
    // again, so the growth is not the same throughout.
    for (const auto [height, halfHeight] : {std::pair(10.0f, 25.0f), {40, 62.5f}, {100, 100}}) {
        shadows.CreateView(height);
        shadows.CreateProj(height);
        // The view turns and moves, so a row of the product is as long as the projection's scale.
        const Mat4 viewProj = shadows.GetMatrixViewProj();
        // The first index is the column, so these three values are the matrix's second row. A half
        // height of 25 scales by 1 / 25, and the inverse of the row's length gives 25 back.
        EXPECT_NEAR(1 / glm::length(Vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1])), halfHeight, 0.01f);
    }
}

// The map is cleared and copied only within these boxes: one too small leaves old shadows on the ground.
TEST(ShadowArea, CastersCoverTheirBoundsPlusAPixelCutToTheMapAndBoxesJoinIntoTheirHull) {
    using Box = ShadowMaker::PixelBox;
    // Bounds that are not numbers cannot be placed on the map, so the last case has to cover all
    // of it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Through no transformation, the map of 8 x 4 pixels spans -1 to 1 both ways.
    const struct {
        Bounds bounds;
        Box covered;
    } cases[] = {
        {{{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, {{1, 0}, {7, 4}}},
        {{{0.1f, 0.1f, -5}, {0.2f, 0.2f, 5}}, {{3, 1}, {6, 4}}},
        {{{0.5f, -3, 0}, {3, -0.9f, 0}}, {{5, 0}, {8, 2}}},
        {{{2, 2, 0}, {3, 3, 0}}, {{8, 4}, {8, 4}}},
        {{{nan, 0, 0}, {1, 1, 0}}, {{0, 0}, {8, 4}}},
    };
    // In the first case x runs from -0.5 to 0.5, which is pixels 2 to 6 of 8, and one more on each
    // side makes 1 to 7. In the second, 4.4 to 4.8 is first rounded outwards to 4 and 5, then
    // widened to 3 and 6. Bounds beyond the map are cut to its edge and leave a box without area.
    for (const auto& [bounds, covered] : cases) {
        const Box box = ShadowMaker::Covered(bounds, Mat4(1), {8, 4});
        EXPECT_EQ(box, covered) << box.min.x << "," << box.min.y << " " << box.max.x << "," << box.max.y;
    }
    EXPECT_TRUE(ShadowMaker::Covered({{2, 2, 0}, {3, 3, 0}}, Mat4(1), {8, 4}).Empty());

    // none is five pixels high but has no width, so it counts as empty and must not stretch the
    // hull.
    const Box left{{0, 0}, {2, 2}}, right{{5, 1}, {7, 3}}, none{{4, 4}, {4, 9}};
    EXPECT_EQ(left.Join(right), Box({0, 0}, {7, 3}));
    EXPECT_EQ(none.Join(right), right);
    EXPECT_EQ(left.Join(none), left);
    EXPECT_TRUE(none.Join(Box()).Empty());
}

TEST_F(TerrainTest, TheFirstMaterialOfAHexTypeWins) {
    // Type 13 is the lake, listed twice on purpose; a type that is not listed gives null.
    const auto* table = Make(R"(HexMaterials: {Hexs: [{type: 13, material: Shaders/Unlit},
                                                      {type: 13, material: Shaders/Lit}]})")
                            ->GetComponent<HexMaterials>();
    EXPECT_EQ(table->GetMaterial(HexMaterials::HexType::Lake)->Name(), "Unlit");
    EXPECT_EQ(table->GetMaterial(HexMaterials::HexType::Grass), nullptr);
}

TEST_F(TerrainTest, WaterFlowScrollsItsOwnMaterials) {
    auto* water =
        Make("{MeshRenderer: {}, WaterFlow: {direction: [0.5, -1], Bumpmap: false}}")->GetComponent<Renderer>();
    RunSeconds(1);
    // One second at (0.5, -1) per second; the tolerance leaves room for the length of a frame.
    EXPECT_LT(glm::distance(water->SharedMaterial()->TextureOffset("_MainTex"), Vec2(0.5f, -1)), 0.03f);
    EXPECT_EQ(water->SharedMaterial()->TextureOffset("_BumpMap"), Vec2(0));
    // The loaded material must stay still, or everything else that uses it would flow along with
    // the water.
    EXPECT_EQ(Resources::Load<Material>("Shaders/Lit")->TextureOffset("_MainTex"), Vec2(0));
}

}  // namespace
