/*
 * Follows a list of hexes on its way to a border mesh. FrontierMaker traces the hexes into closed
 * outlines of corner points, and LineMaker turns one outline into a ribbon; MeshUtility builds
 * open strips from plain 2D points. Trace and Spell reduce an outline to a short text, so a test
 * can compare a whole walk at once.
 */
#include "data/rows/system_rows.hpp"
#include "engine/render/mesh.hpp"
#include "support/game_test.hpp"
#include "terrain/borders/line_maker.hpp"
#include "terrain/borders/mesh_utility.hpp"
#include "world/hex/hex_utility.hpp"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using testing::ElementsAre;
using Outline = FrontierMaker::Outline;
using LineType = FrontierMaker::FrontierPoint::LineType;

class Outlines : public Testing::GameTest {
protected:
    static std::vector<Outline> Trace(const std::vector<Vector2i>& hexes) {
        std::vector<Outline> outlines;
        EXPECT_TRUE(FrontierMaker().Generate(hexes, outlines));
        return outlines;
    }

    // Each point as its hex, by its place in `hexes` from "A" on, and its side; "~" marks a curve.
    static std::string Spell(const Outline& outline, const std::vector<Vector2i>& hexes) {
        std::string text;
        for (const FrontierMaker::FrontierPoint& point : outline) {
            const Vector2i hex = HexUtility::Position2Hex(point.Position);
            const Vec3 offset = point.Position - HexUtility::Hex2Position(hex);
            // Corners are numbered clockwise from the one at 30 degrees: 30 gives 360 / 60 = 6, so
            // 0; -30 gives 7, so 1; 90 gives 5. Starting from 390 keeps the value positive for the
            // whole range of atan2, which the remainder needs.
            const int side = Engine::RoundToInt((390 - std::atan2(offset.z, offset.x) * Engine::kRadToDeg) / 60) % 6;
            text += fmt::format("{}{}{} ", point.Type == LineType::Curve ? "~" : "",
                                char('A' + (std::ranges::find(hexes, hex) - hexes.begin())), side);
        }
        return text;
    }

    // The six neighbours of (4, 4), which is itself left out. Along a row, x goes up by 2 from hex
    // to hex.
    static inline const std::vector<Vector2i> kRing{{6, 4}, {5, 5}, {3, 5}, {2, 4}, {3, 3}, {5, 3}};
};

TEST_F(Outlines, RunClockwiseAroundEachPieceInTheOrderOfTheList) {
    // The first two hexes touch and share one outline, the third stands apart, and the repeated
    // (4, 4) adds nothing.
    const std::vector<Vector2i> hexes{{4, 4}, {6, 4}, {20, 4}, {4, 4}};
    const std::vector<Outline> outlines = Trace(hexes);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(Spell(outlines[0], hexes), "A0 ~B4 B5 B0 B1 B2 B3 ~A1 A2 A3 A4 A5 ");
    EXPECT_EQ(Spell(outlines[1], hexes), "C0 C1 C2 C3 C4 C5 ");

    std::vector<Outline> none;
    EXPECT_FALSE(FrontierMaker().Generate({}, none));
}

TEST_F(Outlines, AHoleGetsItsOwnAndAnInnerHexNone) {
    const std::vector<Outline> ring = Trace(kRing);
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring[0].size(), 23u);
    // The outer outline comes first and the hole second. The hole is walked anticlockwise, from C
    // to B to A, though the side numbers within a hex still rise.
    EXPECT_EQ(Spell(ring[1], kRing), "C0 ~B4 B5 ~A3 A4 ~F2 F3 ~E1 E2 ~D0 D1 ");

    std::vector<Vector2i> filled = kRing;
    // The middle hex goes at the end of the list so that the other letters stay the same and the
    // two texts can be compared.
    filled.push_back({4, 4});
    const std::vector<Outline> disc = Trace(filled);
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ(Spell(disc[0], filled), Spell(ring[0], filled));
}

TEST_F(Outlines, TheirInsetComesFromTheParameterTable) {
    // The setting is stored as text: 400 puts the first corner 3.5 from the hex centre and 80 puts
    // it 0.5 away, while a word that is no number still gives 4.25.
    for (const auto& [text, reach] : {std::pair{"400", 3.5f}, {"80", 0.5f}, {"wide", 4.25f}}) {
        SetTable<Orv::Data::ParamaterJsonData>(fmt::format(R"([{{"id": 49, "data": "{}"}}])", text));
        EXPECT_NEAR(glm::distance(Trace({{0, 0}})[0][0].Position, HexUtility::Hex2Position(0, 0)), reach, 1e-4f)
            << text;
    }
}

TEST_F(Outlines, ATableThatCannotBeTracedEndsWithAnOutlineThatGivesNoRibbon) {
    for (const uint32_t sides : {0u, uint32_t{FrontierMaker::Left}}) {
        FrontierMaker::SideTable table{{{2, 4}, sides}};
        Outline outline;
        EXPECT_TRUE(FrontierMaker().ParserHex(table, outline));
        std::shared_ptr<Engine::Mesh> mesh;
        EXPECT_FALSE(LineMaker::Generate(outline, mesh));
    }
    EXPECT_THAT(TakeErrors(), ElementsAre("curPiece = 0 !!, Code Need Debug at (2,4)", "Parser Error !!, need debug"));

    // A side outside 0 to 5 leaves hex and side untouched, and the link point falls back to the
    // hex centre; both calls log an error.
    Vector2i hex{2, 4};
    int side = 7;
    FrontierMaker::GetNeighbor(hex, side);
    EXPECT_EQ(hex, Vector2i(2, 4));
    EXPECT_EQ(side, 7);
    EXPECT_EQ(FrontierMaker().GetLinkPt(2, 4, -1, FrontierMaker::FrontierPoint::LineType::Curve).Position,
              HexUtility::Hex2Position(2, 4));
    EXPECT_THAT(TakeErrors(), ElementsAre("WTF!!", "WTF!!"));
}

TEST_F(Outlines, ARibbonIsClosedFacesUpAndArcsInwardsBetweenHexes) {
    const Outline outline = Trace({{4, 4}, {6, 4}})[0];
    std::shared_ptr<Engine::Mesh> mesh;
    ASSERT_TRUE(LineMaker::Generate(outline, mesh));
    Engine::MeshData ribbon = mesh->Data();
    // 62 vertices make 31 cross-sections of two, and 30 quads between them take 180 indices. The
    // last section repeats the first position so that u can run on to 30 at the seam.
    ASSERT_EQ(ribbon.positions.size(), 62u);
    EXPECT_EQ(ribbon.subMeshes[0].size(), 180u);
    EXPECT_EQ(ribbon.positions[60], ribbon.positions[0]);
    EXPECT_EQ(ribbon.uvs[61], Vec3(30, 1, 0));

    const auto middle = [&](int section) {
        return (ribbon.positions[2 * section] + ribbon.positions[2 * section + 1]) / 2.0f;
    };
    EXPECT_LT(glm::distance(middle(9), outline[1].Position), 1e-4f);
    EXPECT_NEAR(middle(4).z, outline[1].Position.z - 0.25f, 1e-4f);
    EXPECT_NEAR(ribbon.positions[8].z, middle(4).z - 0.5f, 0.01f) << "v = 0 lies inside";

    ribbon.ComputeNormals();
    EXPECT_GT(ribbon.normals[24].y, 0.99f);
    // Halfway along, the weights are 1/8, 3/8, 3/8 and 1/8, so the eights become 3, 3 and 1.
    EXPECT_EQ(LineMaker::CalcBezier(0.5f, Vec3(0), Vec3(8, 0, 0), Vec3(0, 8, 0), Vec3(0, 0, 8)), Vec3(3, 3, 1));
    // Negative indices wrap as well, where a plain remainder would give -1.
    EXPECT_EQ(LineMaker::IntLoop(-1, 6), 5);
    EXPECT_EQ(LineMaker::IntLoop(13, 6), 1);
}

TEST(OpenStrip, FadesAtBothEndsAndCutsItsCorners) {
    const std::vector<Vec2> corner{{0, 0}, {0, 4}, {4, 4}};
    // The ends stay and the corner becomes points of a quadratic curve that has it as control
    // point: t = 0.25 gives (0.25, 1.75) and t = 0.5 gives (1, 3).
    EXPECT_THAT(MeshUtility::Smooth(corner), ElementsAre(Vec2(0, 0), Vec2(0.25f, 1.75f), Vec2(1, 3), Vec2(4, 4)));

    std::shared_ptr<Engine::Mesh> mesh;
    ASSERT_TRUE(MeshUtility::GenerateLine({{0, 0}, {0, 4}}, 2, false, mesh));
    EXPECT_THAT(mesh->Data().positions, ElementsAre(Vec3(-1, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 4), Vec3(-1, 0, 4)));
    EXPECT_THAT(mesh->Data().uvs, ElementsAre(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0.5f, 0), Vec3(0, 0.5f, 0)));

    ASSERT_TRUE(MeshUtility::GenerateLine(corner, 2, true, mesh));
    EXPECT_EQ(mesh->Data().uvs[4], Vec3(0, 0.25f, 1));
    EXPECT_EQ(mesh->Data().uvs.back(), Vec3(0, 0.75f, 0));

    // A single point makes no line. The mesh left from the call before must be cleared too, not
    // just reported as failed.
    EXPECT_FALSE(MeshUtility::GenerateLine({{1, 1}}, 2, true, mesh));
    EXPECT_EQ(mesh, nullptr);
}

}  // namespace
