/*
 * Checks the march line at two levels: the mesh data of its ribbon and of the squares at its route
 * points, and the drawn result. Both meshes store in uv.z how much of the route lies before a
 * vertex, and the progress is given to both layers as a threshold, so the marched part can be
 * faded without building the meshes again.
 */
#include "army/effects/march_line.hpp"

#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"

namespace {

using Engine::Vec3;
using Testing::IsColor;

class MarchLines : public Testing::EngineTest {
protected:
    MarchLine& MakeLine(float width) {
        auto& line = *Make(fmt::format("{{include: Prefab/World/MarchLine, MarchLine: {{LineWidth: {}}}}}", width))
                          ->GetComponent<MarchLine>();
        Testing::RunFrames();
        return line;
    }

    static const Engine::MeshData& Ribbon(const MarchLine& line) { return line.LineData().mesh->Data(); }
    static const Engine::MeshData& Points(const MarchLine& line) { return line.PointData().mesh->Data(); }
    static std::vector<float> Shares(const Engine::MeshData& mesh) {
        std::vector<float> shares;
        for (const Vec3& uv : mesh.uvs) shares.push_back(uv.z);
        return shares;
    }
};

TEST_F(MarchLines, TheRibbonAndSquaresCarryTheShareOfTheRoute) {
    MarchLine& line = MakeLine(0.5f);
    // The parts are 3 and 1 long, 4 in all, so the corner lies at 3 / 4 = 0.75. Each part has four
    // vertices of its own, so the corner's share appears four times.
    line.SetLinePoints({{0, 0, 0}, {3, 0, 0}, {3, 0, 1}});
    const Engine::MeshData& ribbon = Ribbon(line);
    ASSERT_EQ(ribbon.positions.size(), 8u);
    for (int i : {0, 1, 2, 3}) {
        // The ribbon reaches a full LineWidth to each side of the route.
        EXPECT_FLOAT_EQ(std::abs(ribbon.positions[i].z), 0.5f) << i;
        EXPECT_FLOAT_EQ(ribbon.positions[i].x, i < 2 ? 0 : 3);
    }
    EXPECT_FLOAT_EQ(ribbon.positions[0].z, -ribbon.positions[1].z);
    EXPECT_EQ(Shares(ribbon), (std::vector<float>{0, 0, 0.75f, 0.75f, 0.75f, 0.75f, 1, 1}));
    EXPECT_FLOAT_EQ(ribbon.uvs[0].x, -0.924f * 3);
    EXPECT_FLOAT_EQ(ribbon.uvs[5].y, 1);
    EXPECT_EQ(ribbon.subMeshes[0], (std::vector<uint32_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));

    const Engine::MeshData& points = Points(line);
    // Four vertices for each of the three points. Their squares have sides of 0.5, so the corners
    // lie 0.25 from the point.
    ASSERT_EQ(points.positions.size(), 12u);
    EXPECT_EQ(points.positions[0], Vec3(-0.25f, 0, -0.25f));
    EXPECT_EQ(points.positions[11], Vec3(3.25f, 0, 1.25f));
    EXPECT_FLOAT_EQ(points.uvs[4].z, 0.75f);
    EXPECT_EQ(points.uvs[7], Vec3(1, 1, 0.75f));
}

TEST_F(MarchLines, ShortOrEmptyRoutesAndTheProgressAtItsEnds) {
    MarchLine& line = MakeLine(1);
    line.SetProgress(0.5f);
    // Progress may be set before there is a route; it must not need a mesh.
    EXPECT_EQ(line.LineData().mesh, nullptr);

    line.SetLinePoints({{4, 0, 4}});
    EXPECT_TRUE(Ribbon(line).positions.empty());
    EXPECT_EQ(Shares(Points(line)), (std::vector<float>{0, 0, 0, 0}));

    const auto mesh = line.PointData().mesh;
    line.SetLinePoints({});
    // An empty route leaves the previous square and its mesh as they were.
    EXPECT_EQ(Points(line).positions.size(), 4u);
    EXPECT_EQ(line.PointData().mesh, mesh);

    line.SetLinePoints({{1, 0, 1}, {1, 0, 1}, {1, 0, 1}});
    // Equal points make the route's length zero. The shares must come out as 0 and not as the
    // result of dividing by zero, and without a direction both sides of the ribbon fall together.
    EXPECT_EQ(Shares(Ribbon(line)), std::vector<float>(8, 0));
    EXPECT_EQ(Ribbon(line).positions[0], Ribbon(line).positions[1]);

    // Progress is limited to 0 to 1: 1.5 becomes 1 and -0.2 becomes 0, on both layers.
    for (const auto& [progress, threshold] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        line.SetProgress(progress);
        for (const MarchLine::Data* layer : {&line.LineData(), &line.PointData()}) {
            EXPECT_FLOAT_EQ(layer->render->Properties().GetFloat("_Threshold"), threshold);
        }
    }
}

TEST_F(MarchLines, TheMarchedPartOfTheRouteIsDrawnFaded) {
    Testing::OffscreenDisplay display;
    Make(
        "{position: [5, 20, 0], rotation: [90, 0, 0], Camera: {main: true, orthographic: true, orthographicSize: 6, "
        "background: '#3C5A32'}}");
    MarchLine& line = MakeLine(0.6f);
    line.SetLinePoints({{-4, 0, -2}, {2, 0, -2}, {6, 0, 3}, {13, 0, 3}});
    // The route is about 19.4 long. The point (-1, -2) is 3 along it, a share of about 0.15 and
    // behind 0.4, while (11, 3) is at about 0.9 and still ahead.
    line.SetProgress(0.4f);
    const Engine::Image picture = display.DrawFrame();

    // Gold ahead, pale behind, and the ground between the two ribbons' edges.
    const auto at = [&](float x, float z) { return picture.At(int(640 + (x - 5) * 60), int(360 - z * 60)); };
    const Engine::Color32 ground{0x3C, 0x5A, 0x32, 255};
    EXPECT_THAT(at(-1, -4), IsColor(ground, 4));
    EXPECT_THAT(at(-1, -2), testing::Not(IsColor(ground, 20)));
    const Engine::Color32 behind = at(-1, -2), ahead = at(11, 3);
    // Gold has far more red than blue, whereas the faded part has the two close together.
    EXPECT_GT(ahead.r - ahead.b, 60);
    EXPECT_LT(std::abs(behind.r - behind.b), 40);
    EXPECT_GT(Testing::CountPixels(picture, IsColor(ground, 4)), 1280 * 720 / 2);
}

}  // namespace
