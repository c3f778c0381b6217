/*
 * Tests the baking of terrain chunks into recorded draw commands, along with the cost estimate
 * that divides this work and the hex mesh that drawing shares. A test writes a level, opens the
 * maker on it and calls Preparation for a chunk; each Renderer call then carries out one step and
 * records the next. What would be drawn is read from the recorded steps, and finished chunks from
 * the end callback.
 */
#include "terrain/bake/draw_mesh.hpp"
#include "terrain/bake/step_costs.hpp"
#include "terrain/terrain_fixture.hpp"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A hex value holds its type times eight plus a blend, so this is 48, the first blend of type 6.
constexpr int kNoLook = 6 * 8;

class ChunkMakerTest : public TerrainTest {
protected:
    // The level has to be written before Initialize, which is given its name. The callback notes
    // finished chunks in order and ignores its further arguments.
    void Open(const MP_WorldData& level) {
        WriteLevel(level);
        maker.Initialize("test");
        maker.LoadSetting(nullptr);
        maker.SetEndCallback([this](int x, int y, auto&&...) { ended.push_back({x, y}); });
    }

    // The number of instances in each draw of the next step.
    std::vector<size_t> Batches() const {
        std::vector<size_t> sizes;
        for (const auto& step : maker.Recorded().Steps()) {
            // Steps of other kinds, such as blits and clears, are passed over.
            if (const auto* draw = std::get_if<CommandBuffer::MeshStep>(&step)) sizes.push_back(draw->matrices.size());
        }
        return sizes;
    }

    static MP_WorldData Meadow() {
        return MakeLevel(24, 14, [](Vector2i hex) { return hex == Vector2i{2, 2} ? kNoLook : kGrass; });
    }

    WorldMaker maker;
    std::vector<Vector2i> ended;
};

// The expected draws show that a group is judged by its first hex. The third and fourth groups
// begin with a hex without look or place and are skipped whole, although {4, 4} could be drawn.
// The fifth begins well, loses its two middle hexes and draws 2.
TEST_F(ChunkMakerTest, DrawsInBatchesAndSkipsWhatHasNoLookOrPlace) {
    MP_WorldData level = Meadow();
    level.ChunkTable[{0, 0}].Renders = {{std::vector(300, Vector2i{0, 0})},
                                        {},
                                        {{{2, 2}, {4, 4}}},
                                        {{{-8, 900}, {4, 4}}},
                                        {{{4, 4}, {2, 2}, {900, -8}, {6, 4}}}};
    Open(level);
    maker.Preparation(0, 0);
    // Batches of 128, 128, 44 and 2 hexes, each drawn 16 at a time so that a share of the step can end between them.
    std::vector<size_t> draws(16, 16);
    draws.insert(draws.end(), {16, 16, 12, 2});
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(Batches(), draws);
        EXPECT_TRUE(ended.empty());
        // Asking for another chunk in the middle of a bake must change nothing: the draws stay the
        // same, and only {0, 0} is reported after the third step.
        maker.Preparation(1, 1);
        maker.Renderer();
    }
    EXPECT_THAT(ended, ElementsAre(Vector2i{0, 0}));

    maker.PreparationBeforeOutline();
    // The outline leaves no hex out, whatever its look or place: 300 + 2 + 2 + 4 = 308, in batches
    // of 128, 128 and 52.
    EXPECT_THAT(Batches(), ElementsAre(128, 128, 52));
}

TEST_F(ChunkMakerTest, DrawsALongRiverInBatches) {
    const RiverDecalJsonData rivers{std::vector<RiverDecalJsonData::River>(130, {.Scale = 10})};
    WriteResource("Terrain/RiverDecal/test.json", rivers.Encode());
    MP_WorldData level = Meadow();
    // An empty chunk entry leaves no hexes to draw, so the batches counted below are the rivers'
    // alone.
    level.ChunkTable[{0, 0}] = {};
    Open(level);
    maker.Preparation(0, 0);
    maker.Renderer();
    // 130 rivers split at 128, and these batches are not cut further into sixteens as those of the
    // hexes are.
    EXPECT_THAT(Batches(), ElementsAre(128, 2));
}

TEST_F(ChunkMakerTest, ABlendRowOutOfRangeIsLoggedOnce) {
    WriteResource("Terrain/TerrainBlendTable.yaml",
                  "Datas: [{Key: 16, Altas_Diffuse: 7, Rect_Mixer: 5000, Altas_Height: -1}]");
    Open(Meadow());
    maker.Preparation(1, 1);
    for (int step = 0; step < 3; ++step) maker.Renderer();
    EXPECT_EQ(ended.size(), 1u);
    // Three steps run over a chunk full of such hexes, yet each fault is logged once and the bake
    // still ends. The height atlas of -1 brings no error, so it counts as having none.
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("mixer has no rectangle 5000"), HasSubstr("diffuse has no atlas 7")));
}

TEST_F(ChunkMakerTest, AnEditRegroupsItsChunksByAtlas) {
    WriteResource("Terrain/TerrainBlendTable.yaml", "Datas: [{Key: 16}, {Key: 43, Altas_Height: -1}]");
    MP_WorldData level = Meadow();
    level.ChunkTable[{0, 0}].Renders = {{{{2, 2}, {3, 3}}}, {{{5, 3}, {4, 2}, {6, 2}}}};
    // Narrower than the 24 columns in the file, for the check of the map's edge at the end.
    level.WorldWidth = 20;
    Open(level);

    std::vector<Vector2i> chunks;
    ASSERT_TRUE(maker.ModifyHex({.Hex = {4, 2}, .Blend = 11, .Rotate = 60, .Type = 5}, chunks));
    // Type 5 starts at 5 * 8 = 40, and blend 11 wraps within the eight of a type to 3, which makes
    // 43.
    EXPECT_EQ(maker.GetHexBlend(4, 2), 43);
    EXPECT_EQ(maker.GetHexRotate(4, 2), 60);
    // The row for 43 sets only the height atlas, and its -1 shows up as the FF byte.
    EXPECT_EQ(maker.GetHexBlendData(4, 2)->GetAltasHashCode(), 0x00FF0000);
    const auto& groups = maker.GetRenderInChunk(0, 0)->Renders;
    ASSERT_EQ(groups.size(), 3u);
    // These two hexes came from different groups and now share one, while the edited hex stands
    // apart under its new atlas.
    EXPECT_THAT(groups[0].Hexes, ElementsAre(Vector2i{3, 3}, Vector2i{5, 3}));
    EXPECT_THAT(groups[1].Hexes, ElementsAre(Vector2i{4, 2}));

    const ModifyData nearACorner[] = {{.Hex = {10, 6}, .Type = 2}, {.Hex = {12, 6}, .Type = 2}};
    EXPECT_TRUE(maker.ModifyHexList(nearACorner, chunks));
    // Two hexes close to where chunks meet touch four chunks between them. The list is filled
    // afresh on each call, so the chunks of the earlier edit are not counted.
    EXPECT_EQ(chunks.size(), 4u);
    // The map ends where the level says, even where the file holds more hexes.
    const ModifyData outside[] = {{.Hex = {-1, 0}}, {.Hex = {22, 2}}};
    // Hexes outside the map are skipped without failing the call; only an empty list of edits
    // makes it return false.
    EXPECT_TRUE(maker.ModifyHexList(outside, chunks));
    EXPECT_TRUE(chunks.empty());
    EXPECT_FALSE(maker.ModifyHexList({}, chunks));
}

TEST_F(ChunkMakerTest, AChunkWithoutDataEndsAtOnceAndADroppedBakeLeavesOnlyWhatWasRecorded) {
    Open(Meadow());
    std::vector<Vector2i> empty;
    maker.SetNoDataCallback([&](int x, int y) { empty.push_back({x, y}); });
    maker.Preparation(40, 40);
    // Preparation only notes that there is no data. The callback waits for the next Renderer call,
    // which also returns the maker to idle.
    EXPECT_EQ(maker.CurState(), ChunkMaker::State::NoData);
    EXPECT_TRUE(maker.Recorded().Steps().empty());
    maker.Renderer();
    EXPECT_THAT(empty, ElementsAre(Vector2i{40, 40}));
    EXPECT_EQ(maker.CurState(), ChunkMaker::State::Idle);

    maker.Preparation(0, 0);
    maker.Renderer();
    const size_t heightSteps = maker.Recorded().Steps().size();
    // Dropping the bake keeps the commands recorded so far. The next chunk's are added behind
    // them, and the dropped chunk never reaches the end callback.
    maker.ResetState();
    maker.Renderer();
    EXPECT_EQ(maker.Recorded().Steps().size(), heightSteps) << "an idle baker runs nothing";
    maker.Preparation(1, 1);
    EXPECT_GT(maker.Recorded().Steps().size(), heightSteps);
    for (int step = 0; step < 3; ++step) maker.Renderer();
    EXPECT_THAT(ended, ElementsAre(Vector2i{1, 1}));
}

TEST_F(ChunkMakerTest, HexesAndRiversShareTheSpaceOfTheChunkBeingBaked) {
    Open(Meadow());
    maker.Preparation(1, 0);
    const Vector2i hex{14, 4};
    EXPECT_EQ(maker.GetHexMatrix(hex.x, hex.y), maker.GetHexMatrixInChunk(hex.x, hex.y, 1, 0));
    // The same hex gets another matrix seen from the neighbouring chunk, so the comparison above
    // cannot pass by ignoring the chunk.
    EXPECT_NE(maker.GetHexMatrix(hex.x, hex.y), maker.GetHexMatrixInChunk(hex.x, hex.y, 0, 0));

    // A river the size of a hex's quad, at its centre and turned as it is, covers the same ground.
    const float turn = float(maker.GetHexRotate(hex.x, hex.y));
    // The side of the quad is 25 * 0.56 = 14, given here as the river's scale.
    const Mat4 river = maker.getRiverMatrix(HexUtility::Hex2Position(hex), FromEuler(0, 0, turn), Vec3(25 * 0.56f));
    for (const Vec3 corner : {Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0)}) {
        const Vec4 expected = maker.GetHexMatrix(hex.x, hex.y) * Vec4(corner, 1);
        EXPECT_LT(glm::distance(river * Vec4(corner, 1), expected), 1e-5f);
    }
    const Mat4 outline = maker.GetStandardHexMatrix(hex.x, hex.y);
    EXPECT_EQ(outline[3], maker.GetHexMatrix(hex.x, hex.y)[3]);
    // The zero in w leaves out the translation. The half unit along x comes out as 0.2 along y, so
    // the outline is turned by a quarter and scaled by 0.4.
    EXPECT_LT(glm::distance(Vec3(outline * Vec4(0.5f, 0, 0, 0)), Vec3(0, 0.2f, 0)), 1e-6f);

    EXPECT_EQ(maker.GetHexAttribute(hex.x, hex.y), kGrass / 8);
    EXPECT_EQ(maker.GetHexArea(hex.x, hex.y), 0);
    maker.ReleaseData();
    // Once the data is released, matrices fall back to the identity and the other getters to -1,
    // until InitData reads the level again.
    EXPECT_EQ(maker.GetHexMatrix(hex.x, hex.y), Mat4(1));
    for (const int value : {maker.GetHexBlend(hex.x, hex.y), maker.GetHexRotate(hex.x, hex.y),
                            maker.GetHexArea(hex.x, hex.y), maker.GetHexAttribute(hex.x, hex.y)}) {
        EXPECT_EQ(value, -1);
    }
    maker.InitData("Terrain/Level/test");
    EXPECT_EQ(maker.GetHexBlend(hex.x, hex.y), kGrass);
}

TEST(BakeShares, CountThePixelsOfEachStepAndTakeAStepWhenHalfOfItFits) {
    CommandBuffer buffer;
    buffer.SetTarget(std::make_shared<RenderTarget>(IVec2(512)));
    const Mat4 halves[] = {Trs({}, FromEuler(0, 0, 30), Vec3(0.5f)), Trs({0.5f, 0, 0}, {}, Vec3(1, 0.25f, 1))};
    buffer.DrawInstanced(DrawMesh::Mesh(), halves, Material(nullptr));
    buffer.Blit(nullptr, std::make_shared<RenderTarget>(IVec2(128)));
    buffer.ClearTarget(kBlack);
    // Each quad covers a quarter of a unit square, 0.5 together, and clip space measures 2 x 2.
    // That makes 0.5 / 4 of 512 * 512, or 32768 pixels, plus a fixed 4096. Setting a target and
    // clearing cost nothing.
    EXPECT_THAT(StepCosts(buffer), ElementsAre(0, 0.5 / 4 * 512 * 512 + 4096, 128 * 128 + 4096, 0));

    // The costs add up to 100, so a share of 0.25 allows 25. After the first 10, half of the 30
    // just fits, 10 + 15 = 25, and the step is taken. The 60 needs 40 + 30 = 70, so it waits for a
    // share of 0.7. A negative share acts like zero, which still takes the free first step.
    const std::vector<double> costs{0, 10, 0, 30, 60};
    const struct {
        size_t first;
        double share;
        size_t end;
    } cases[] = {{0, 0, 1}, {0, 0.1, 3}, {0, 0.25, 4}, {0, 0.5, 4},  {0, 0.7, 5}, {0, 1, 5},
                 {0, 2, 5}, {0, -1, 1},  {4, 0.2, 4},  {2, 0.25, 4}, {5, 1, 5}};
    for (const auto& [first, share, end] : cases) {
        EXPECT_EQ(StepsWithin(costs, first, share), end) << "from " << first << " to share " << share;
    }
    EXPECT_EQ(StepsWithin({}, 0, 1), 0u);
}

TEST(SharedDrawing, LivesUntilTheLastHolderGivesItBack) {
    auto first = DrawHex::Hex(), second = DrawHex::Hex();
    ASSERT_EQ(first, second);
    for (const Vec3 corner : first->Data().positions) EXPECT_NEAR(glm::length(corner), 1, 1e-4);
    const std::weak_ptr<Mesh> shared = first;
    DrawHex::ReleaseDrawHex(first);
    // Giving back the same pointer twice must count once, or the mesh would be gone while the
    // second holder still has it.
    DrawHex::ReleaseDrawHex(first);
    EXPECT_FALSE(shared.expired());
    DrawHex::ReleaseDrawHex(second);
    EXPECT_TRUE(shared.expired());
}

}  // namespace
