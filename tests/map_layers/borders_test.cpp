/*
 * Tests the borders and lines drawn over the map, mostly by recording an overlay's draw steps into
 * a command buffer and looking at their meshes, materials and matrices. City areas are handed to
 * the border drawer, which must be initialised first, while territories and lines come from the
 * shared world manager. The line tests also go through scene renderers, which pick up their meshes
 * a frame later.
 */
#include "engine/render/command_buffer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/template.hpp"
#include "support/game_test.hpp"
#include "terrain/borders/city_area.hpp"
#include "terrain/borders/demo_frontier.hpp"
#include "terrain/borders/frontier.hpp"
#include "terrain/borders/line_overlays.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

namespace {

using Engine::Color;
using Engine::Vec3;
using Orv::DataSystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using Draw = Engine::CommandBuffer::MeshStep;

constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1};

std::vector<Draw> DrawsOf(IProjector& overlay) {
    Engine::CommandBuffer commands;
    overlay.OnDraw(&commands);
    std::vector<Draw> draws;
    // std::get throws if an overlay records any step other than a mesh draw, so such a step fails
    // the test.
    for (const auto& step : commands.Steps()) draws.push_back(std::get<Draw>(step));
    return draws;
}

class Borders : public Testing::GameTest {
protected:
    Borders() { drawer_.Initial(); }

    DemoFrontier drawer_;
};

TEST_F(Borders, KeysAreNeverReusedAndReleasingFreesEveryBorder) {
    EXPECT_EQ(drawer_.AddFrontier({{0, 0}}, kRed, kBlue), 1);
    // No hexes give key 0 and one error. The failed call uses up no key, as the next border gets
    // 2.
    EXPECT_EQ(drawer_.AddFrontier({}, kRed, kBlue), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("產生領地線發生錯誤"));
    drawer_.RemoveFrontier(1);
    EXPECT_EQ(drawer_.AddFrontier(HexUtility::GetHexesInRing({4, 4}, 1), kRed, kBlue), 2);

    // One border, two draws: the ring leaves hex 4,4 out, so it has an outer and an inner edge.
    ASSERT_THAT(DrawsOf(drawer_), SizeIs(2));
    EXPECT_EQ(DrawsOf(drawer_)[1].material.GetColor("_Color2"), kRed);
    EXPECT_EQ(DrawsOf(drawer_)[1].material.GetColor("_Color1"), kBlue);

    // Watches the mesh without owning it, so it expires only if Release lets go of the last
    // reference.
    const std::weak_ptr<const Engine::Mesh> ribbon = DrawsOf(drawer_)[0].mesh;
    drawer_.Release();
    EXPECT_TRUE(ribbon.expired());
    EXPECT_EQ(DemoFrontier::Instance(), nullptr);
}

TEST_F(Borders, APlayerHasOneBorderAroundAllOfItsCities) {
    // Area 2 is split over two entries, one of them with an unknown field, and both have to load.
    WriteResource("Terrain/CityArea/small.json", R"({"data": [{"id": 1, "poses": [{"x": 0, "y": 0}]},
        {"id": 2, "poses": [{"x": 4, "y": 0}]}, {"id": 2, "poses": [{"x": 2, "y": 0}], "note": "ignored"}]})");
    Make("CityArea: {}");
    CityArea& cities = *CityArea::Instance();
    // Before the data is loaded, the call only reports an error.
    cities.SetArea(7, {1}, kRed, kRed);
    EXPECT_THAT(TakeErrors(), ElementsAre("city area data not yet initialize!!!!!"));

    cities.Initialize("small");
    cities.SetArea(7, {1}, kRed, kRed);
    cities.SetArea(8, {2}, kBlue, kBlue);
    EXPECT_THAT(DrawsOf(drawer_), SizeIs(2));

    // No area has the id 99, so player 8 is left without a border.
    cities.SetArea(8, {99}, kBlue, kBlue);
    // Replaces the player's earlier border, and naming area 1 twice does no harm.
    cities.SetArea(7, {1, 2, 1}, kRed, kRed);
    ASSERT_THAT(DrawsOf(drawer_), SizeIs(1));
    EXPECT_NEAR(DrawsOf(drawer_)[0].mesh->LocalBounds().Size().x, 25.6f, 0.5f);

    cities.ClearAll();
    EXPECT_THAT(DrawsOf(drawer_), IsEmpty());

    // The text breaks off inside a key; loading must report the resource by name.
    WriteResource("Terrain/CityArea/torn.json", R"({"data": [{"id": 1, "pos)");
    cities.Initialize("torn");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Terrain/CityArea/torn")));
}

TEST_F(Borders, EachOwnersTerritoryIsDrawnInItsColours) {
    DataSystem::WorldManager().AddCastle(7, 2, {.uid = 101});
    Frontier frontier;
    frontier.Initial();
    const std::vector<Draw> draws = DrawsOf(frontier);
    ASSERT_THAT(draws, SizeIs(2));
    // The second draw uses the manager's own mesh and not a copy.
    EXPECT_EQ(draws[1].mesh, DataSystem::WorldManager().GetFroniterData(7)->SubMesh);
    EXPECT_EQ(draws[1].material.GetColor("_Color2").ToHex(), "#D13B34");

    // Uncoloured copies, each made once.
    EXPECT_EQ(frontier.InsideDrawer(), frontier.InsideDrawer());
    EXPECT_EQ(frontier.InsideDrawer()->GetShader(), draws[0].material.GetShader());
    EXPECT_NE(frontier.OutsideDrawer(), nullptr);
    EXPECT_NE(frontier.OutsideDrawer(), frontier.InsideDrawer());

    frontier.Release();
    EXPECT_THAT(DrawsOf(frontier), IsEmpty());
}

using MapLines = Testing::GameTest;

TEST_F(MapLines, TheSceneShowsALineFromTheFrameAfterItIsAdded) {
    const auto lines = Engine::Instantiate(*Engine::Resources::Load<Engine::Template>("Prefab/World/Lines"));
    Testing::RunFrames();
    const auto meshOf = [&](const char* holder) {
        return lines->Find(holder)->GetComponent<Engine::MeshRenderer>()->GetMesh();
    };
    EXPECT_EQ(meshOf("MarchLinrMF"), DataSystem::WorldManager().BuildMarchLine());
    EXPECT_EQ(meshOf("LinkMF"), DataSystem::WorldManager().GetLinkData());

    DataSystem::WorldManager().AddLine(Vec3(0), Vec3(20, 0, 0), kRed);
    Testing::RunFrames();
    // A straight line is one quad, hence four vertices.
    EXPECT_THAT(meshOf("StraightLineMF")->Data().positions, SizeIs(4));
}

TEST_F(MapLines, AsOverlaysTheyHaveShadowsAwayFromTheSun) {
    DataSystem::WorldManager().AddLine(Vec3(0), Vec3(20, 0, 0), kRed);
    WorldLine lines;
    lines.Initial();
    const std::vector<Draw> draws = DrawsOf(lines);
    ASSERT_THAT(draws, SizeIs(5));
    EXPECT_THAT(draws[3].mesh->Data().positions, SizeIs(4));

    LineShadow shadows;
    shadows.Initial();
    // Without a sun the shadow is not shifted, so its matrix is the identity.
    EXPECT_EQ(DrawsOf(shadows)[0].matrices[0], Engine::Mat4(1));
    Make("{rotation: [50, 90, 0], Light: {}}");
    shadows.FindSun();
    EXPECT_EQ(DrawsOf(shadows)[2].mesh, draws[3].mesh);
    // A yaw of 90 degrees turns the light towards +x, so the matrix's translation column moves the
    // shadow 0.25 that way.
    EXPECT_LT(glm::distance(Vec3(DrawsOf(shadows)[2].matrices[0][3]), Vec3(0.25f, 0, 0)), 1e-5f);

    ClipProjection clip;
    EXPECT_THAT(DrawsOf(clip), SizeIs(1));
}

}  // namespace
