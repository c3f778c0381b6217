/*
 * Drives the terrain renderer through a small scene frame by frame and checks which chunks its
 * window holds, paints, bakes and shows. Many tests move the camera, run an exact number of frames
 * and compare the state, so they pin down the timing of the work as well as its result. A logging
 * layer plugged into the window writes to one log, which the fixture clears before each test. The
 * tests after those cover batch jobs, texture sizes, hex and atlas arithmetic, and tile files
 * whole and damaged.
 */
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "terrain/terrain_fixture.hpp"
#include "terrain/world_agent_setting.hpp"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct LayerLog {
    std::vector<Vector2i> entered, left;
    int updates = 0;
    bool released = false;
};

// The window takes ownership of the layer, so the records go to a log outside it that can still be
// read once the layer is destroyed.
class LoggingLayer final : public IChunker {
public:
    explicit LoggingLayer(LayerLog& log) : log_(log) {}

    void Initial(const std::string&) override {}
    void Release() override { log_.released = true; }
    void Update() override { ++log_.updates; }
    void Enter(const Vector2i& chunk) override { log_.entered.push_back(chunk); }
    void Leave(const Vector2i& chunk) override { log_.left.push_back(chunk); }

private:
    LayerLog& log_;
};

// Outlives every renderer.
LayerLog layer;

class ChunkWindowTest : public TerrainTest {
protected:
    ChunkWindowTest() {
        // Assigning a fresh value leaves the object in place, so a test can also clear the log
        // midway without breaking the layer's reference.
        layer = {};
        OpenMap();
        ChunkerList layers;
        layers.push_back(std::make_unique<LoggingLayer>(layer));
        // Comes before the first frame, so that the layer hears of the first sixteen chunks too.
        Window().InitChunker(std::move(layers), "test");
    }

    ChunkWindow& Window() const { return Parts().window; }
};

TEST_F(ChunkWindowTest, FollowsTheCameraAndKeepsTheChunksThatStay) {
    Build();
    // Chunks are 50 units wide and their y grows southwards, so 4 by 4 of them from (0, 0) span x
    // from 0 to 200 and z from 0 to -200.
    EXPECT_EQ(Window().Pivot(), (Vector2i{0, 0}));
    EXPECT_EQ(Window().centerPos(), Vec3(100, 0, -100));
    EXPECT_EQ(layer.entered.size(), 16u);
    // The limit is 25 units from the middle on an axis: exactly 25 stays, 25.5 shifts.
    EXPECT_FALSE(Window().IsNeedShiftMap({125, 0, -75}));
    EXPECT_TRUE(Window().IsNeedShiftMap({100, 0, -125.5f}));

    layer = {};
    LookAt(65, -100);
    RunFrames();
    // 35 units west is past the limit, so the window moves by one column: 3 leaves, -1 enters, and
    // the chunks between keep their bakes.
    EXPECT_THAT(layer.left, ElementsAre(Vector2i{3, 0}, Vector2i{3, 1}, Vector2i{3, 2}, Vector2i{3, 3}));
    EXPECT_THAT(layer.entered, ElementsAre(Vector2i{-1, 0}, Vector2i{-1, 1}, Vector2i{-1, 2}, Vector2i{-1, 3}));
    EXPECT_TRUE(Window().IsChunkComplete({1, 1}));
    EXPECT_FALSE(Window().IsChunkComplete({-1, 1}));

    scene->DestroyNow();
    EXPECT_TRUE(layer.released);
    EXPECT_EQ(WorldAgent::instance(), nullptr);
}

TEST_F(ChunkWindowTest, BakesFromTheMiddleWithAStepEveryFourthFrame) {
    RunFrames(11);
    EXPECT_FALSE(Window().IsChunkComplete({1, 2}));
    RunFrames(1);
    EXPECT_TRUE(Window().IsChunkComplete({1, 2}));
    EXPECT_FALSE(Window().IsChunkComplete({1, 1}));
    // Twelve frames are spent on the first chunk, which leaves fifteen chunks of three steps, or
    // twelve frames, each.
    EXPECT_EQ(Build(), 15 * 12);
}

TEST_F(ChunkWindowTest, ABakeStartedAheadOfItsStepIsDroppedWhenTheWindowMoves) {
    // The first chunk is done at the twelfth frame, and the next one is started on at once.
    RunFrames(13);
    ASSERT_TRUE(Window().IsChunkComplete({1, 2}));
    LookAt(65, -100);
    RunFrames(1);
    EXPECT_EQ(Window().Maker()->CurState(), ChunkMaker::State::Idle) << "the frame that moves starts nothing";
    // The new window starts on (0, 2) at the next step, the sixteenth frame, as if nothing had been started; after
    // the first chunk come fifteen of twelve frames and a step to pass the one that is done.
    EXPECT_EQ(14 + Build(), 12 + 15 * 12 + 4);
    EXPECT_EQ(Window().Pivot(), (Vector2i{-1, 0}));
}

TEST_F(ChunkWindowTest, EnteredChunksArePaintedBeforeTheyShowAndTheRestSoonAfter) {
    // One visible quadrant is enough for a chunk to show.
    const auto shows = [&](Vector2i chunk) {
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            if (Parts().visibility.IsChunkVisible({chunk.x, chunk.y, quadrant})) return true;
        }
        return false;
    };
    // A view as narrow as the game's.
    Camera::Main()->SetFieldOfView(20);
    Build();
    // Just past the shift, as a camera that pans gets there.
    LookAt(100, -74);
    RunFrames();
    // -74 is 26 units north of the middle, just past the limit, and rows count down towards the
    // north.
    ASSERT_EQ(Window().Pivot(), (Vector2i{0, -1}));
    const Vector2i entered[] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}};
    int waiting = 0;
    for (const Vector2i chunk : entered) {
        EXPECT_EQ(Window().IsPainted(chunk), shows(chunk)) << chunk.x;
        waiting += !shows(chunk);
    }
    // The rest are painted one a frame: with three waiting, two frames leave one unpainted and the
    // next completes the row. With none waiting, the frame count below would be negative.
    ASSERT_GT(waiting, 0);
    RunFrames(waiting - 1);
    EXPECT_FALSE(std::ranges::all_of(entered, [&](Vector2i chunk) { return Window().IsPainted(chunk); }));
    RunFrames();
    EXPECT_TRUE(std::ranges::all_of(entered, [&](Vector2i chunk) { return Window().IsPainted(chunk); }));

    // One that comes into view is painted in that frame.
    LookAt(100, -24);
    RunFrames();
    // The middle has moved to z = -50, so -24 is 26 units off again.
    ASSERT_EQ(Window().Pivot(), (Vector2i{0, -2}));
    for (int column = 0; column < 4; ++column) EXPECT_TRUE(Window().IsPainted({column, -2}) || !shows({column, -2}));
    // From this height the view takes in the full width of row -2, so whatever is still waiting
    // has to be painted in a single frame.
    Camera::Main()->Object().SetPosition({100, 200, -80});
    RunFrames();
    for (int column = 0; column < 4; ++column) EXPECT_TRUE(Window().IsPainted({column, -2})) << column;
    Build();
}

TEST_F(ChunkWindowTest, PassesOverChunksWithoutData) {
    LookAt(-500, 500);
    // Off the level there is nothing to bake, so a chunk uses up one step of four frames, 64 in
    // all. The window then counts as built although its chunks are not complete.
    EXPECT_EQ(Build(), 16 * 4);
    EXPECT_FALSE(Window().IsChunkComplete(Window().Pivot()));
}

TEST_F(ChunkWindowTest, KeepsBuildingWhenOnlyTheLookAtPointIsOutOfRange) {
    RunFrames();
    // Its hex is centred at x = 121.2, on the window's side of the chunk's middle.
    LookAt(125.52f, -87.5f);
    ASSERT_EQ(WorldAgent::Address2Hex({125.52f, 0, -87.5f}), (Vector2i{27, 11}));
    // The point is 25.52 units off the middle, past the limit, but the hex centre is only 21.2
    // off, and the window goes by the centre.
    ASSERT_TRUE(Window().IsNeedShiftMap({125.52f, 0, -87.5f}));
    // One frame of the 192 has run already; a shift would have cost more.
    EXPECT_EQ(Build(), 16 * 12 - 1);
}

TEST_F(ChunkWindowTest, TurningBakingOffGoesBackToTheTiles) {
    Build();
    layer = {};
    Orv::DataSystem::SetRealTimeCalcChunk(false);
    RunFrames(30);
    // All sixteen chunks leave and enter again in the same order and lose their bakes, so the
    // first one needs its full twelve frames once baking is back on.
    EXPECT_EQ(layer.left.size(), 16u);
    EXPECT_EQ(layer.entered, layer.left);
    EXPECT_FALSE(Window().IsChunkComplete({1, 2}));

    Orv::DataSystem::SetRealTimeCalcChunk(true);
    RunFrames(12);
    EXPECT_TRUE(Window().IsChunkComplete({1, 2}));
}

TEST_F(ChunkWindowTest, AnEditedHexHasItsChunksBakedAgain) {
    Build();
    // The middle of chunk (1, 1), so the edit reaches no neighbour.
    const Vector2i hex = WorldAgent::Address2Hex({75, 0, -75});
    const ModifyData edits[] = {{.Hex = hex, .Type = 12}};
    agent->ModidyHexDataList(edits);
    EXPECT_EQ(World().GetHexID(hex.x, hex.y), 12);
    EXPECT_FALSE(Window().IsChunkComplete({1, 1}));
    // Fifteen chunks are still complete and are passed at four frames each; the edited one takes
    // twelve.
    EXPECT_EQ(Build(), 15 * 4 + 12);
}

TEST_F(ChunkWindowTest, AnEditOfTheChunkInTheBakeStartsItsBakeAgain) {
    const auto framesToBuild = [&](bool edit) {
        // Looking far away replaces the whole window, so both runs start from sixteen unbaked
        // chunks and differ only in the edit.
        LookAt(500, -500);
        Build();
        LookAt(100, -100);
        // Into the bake of the first chunk, (1, 2).
        RunFrames(6);
        EXPECT_NE(Window().Maker()->CurState(), WorldMaker::State::Idle);
        const ModifyData edits[] = {{.Hex = WorldAgent::Address2Hex({75, 0, -125}), .Type = 12}};
        if (edit) agent->ModidyHexDataList(edits);
        EXPECT_FALSE(Window().IsChunkComplete({1, 2}));
        return Build();
    };
    const int unedited = framesToBuild(false);
    EXPECT_GT(framesToBuild(true), unedited) << "the bake of the chunk as it was is not kept";
}

TEST_F(ChunkWindowTest, NewSettingsRemakeTheTexturesAndRepaint) {
    Build();
    EXPECT_EQ(Parts().paintMap.WorldRT()->Width(), 512);
    EXPECT_FALSE(Parts().oceanNormals.Target(0));
    layer = {};
    // Without a setting the defaults apply. The shader global has to follow to the new height
    // texture, and every chunk enters again because no paint or bake carries over.
    agent->AgentSetting = nullptr;
    RunFrames(2);
    EXPECT_EQ(Parts().paintMap.HeightRT()->Width(), 2048);
    EXPECT_EQ(ShaderGlobals().GetTexture("_HeightMap"), Parts().paintMap.HeightRT());
    EXPECT_EQ(Parts().oceanNormals.Target(1)->Width(), 512);
    EXPECT_EQ(Window().Maker()->GetChunkTexSize(), 512);
    EXPECT_EQ(layer.entered.size(), 16u);
    EXPECT_FALSE(Window().IsChunkComplete({1, 2}));
}

TEST_F(ChunkWindowTest, SeesOnlyQuadrantsInTheViewAndTheWindow) {
    // Visibility is worked out during a frame, so nothing is visible before the first.
    EXPECT_FALSE(agent->IsVisible({100, 0, -100}));
    RunFrames();
    EXPECT_TRUE(agent->IsVisible({100, 0, -100}));
    // Both points are inside the window: this one is behind the camera, which stands at z = -145
    // and looks north, the next is off to the side.
    EXPECT_FALSE(agent->IsVisible({100, 0, -190}));
    EXPECT_FALSE(agent->IsVisible({10, 0, -130}));

    // Turning keeps the old planes; a resized screen does not.
    Camera::Main()->Object().SetEulerAngles({45, 15, 0});
    const size_t seen = Parts().visibility.VisibleQuadrants().size();
    RunFrames();
    EXPECT_EQ(Parts().visibility.VisibleQuadrants().size(), seen);
    Screen::SetSize({4000, 720});
    RunFrames();
    EXPECT_GT(Parts().visibility.VisibleQuadrants().size(), seen);
    // The wide view reaches beyond x = 200, so here the window's edge decides.
    EXPECT_TRUE(agent->IsVisible({199, 0, -70}));
    EXPECT_FALSE(agent->IsVisible({201, 0, -70}));
}

TEST_F(ChunkWindowTest, TheFlatMapHidesEverythingAndThenStopsTheTerrain) {
    RunFrames(2);
    Orv::MessageSystem::SendMessage(Orv::MessagesConfig::SwitchWorldLOD, true);
    RunFrames();
    // Hiding takes effect at once, while showing again below waits until the transition has ended,
    // between 0.4 and 0.55 seconds.
    EXPECT_FALSE(agent->IsVisible({100, 0, -100}));
    RunSeconds(0.55f);
    layer = {};
    RunFrames();
    EXPECT_EQ(layer.updates, 0);
    EXPECT_EQ(Graphics::Stats().submissions, 0);
    EXPECT_EQ(Parts().materials.Map().GetFloat("_Transparency"), 1);

    Orv::MessageSystem::SendMessage(Orv::MessagesConfig::SwitchWorldLOD, false);
    RunSeconds(0.4f);
    EXPECT_FALSE(agent->IsVisible({100, 0, -100}));
    RunSeconds(0.15f);
    EXPECT_TRUE(agent->IsVisible({100, 0, -100}));
}

TEST_F(ChunkWindowTest, ASecondRendererRemovesItself) {
    RunFrames();
    SceneObject* other = Make("WorldAgent: {}");
    RunFrames(2);
    EXPECT_EQ(other->GetComponent<WorldAgent>(), nullptr);
    EXPECT_EQ(WorldAgent::instance(), agent.Get());
}

class AgentWithJobs final : public WorldAgent {
public:
    std::vector<float> times;

private:
    void InitBatchRenders() override {
        WorldAgent::InitBatchRenders();
        // Replaces the jobs that the base has just set up; the empty slot checks that a missing
        // job is skipped.
        const BatchJob note = [this](float time) { times.push_back(time); };
        mBatchRenders = {note, nullptr, note};
    }
};

TEST_F(TerrainTest, RunsOneBatchJobEachFixedStepAndAnnouncesItself) {
    int announced = 0;
    Orv::MessageSystem::AddListener(Orv::MessagesConfig::WorldAgentInitialized,
                                    {kApplication, [&](const Orv::IMessage&) { ++announced; }});
    auto* jobs = SceneObject::Create("Controller")->AddComponent<AgentWithJobs>();
    jobs->Initialize("test");
    for (int step = 0; step < 4; ++step) jobs->OnFixedStep();
    using testing::FloatEq;
    // The time counts up through a round in steps of 0.02. The empty slot uses up the second step,
    // so the third job gets 0.06, and the fourth step begins a new round.
    EXPECT_THAT(jobs->times, ElementsAre(FloatEq(0.02f), FloatEq(0.06f), FloatEq(0.02f)));
    EXPECT_EQ(announced, 1);
    // There is no camera either.
    RunFrames(2);
}

TEST_F(TerrainTest, SizesComeFromTheSettingsOrTheirDefaults) {
    WriteResource("Custom.yaml", R"({WorldTexSize: 256, OceanTexSize: 64, AreaTexSize: 32, SkectchTexSize: 16,
                                    ChunkHeightSize: 4, UseHeightMap: true, UseStrethScreen: true})");
    const auto sizes = [&](const char* components) {
        auto* agent = Make(components)->GetComponent<WorldAgent>();
        agent->Initialize("test");
        return std::vector{agent->GetWorldTextureSize(),      agent->GetOceanTextureSize(),
                           agent->GetAreaTextureSize(),       agent->GetSketchTextureSize(),
                           agent->GetProjectionTextureSize(), agent->GetHeightMapTextureSize(),
                           int(agent->IsLoadHeightMap()),     int(agent->IsUseStrethScreen())};
    };
    EXPECT_THAT(sizes("WorldAgent: {}"), ElementsAre(2048, 512, 2048, 2048, 2048, 128, 0, 0));
    // The file gives no projection size: 512 is the setting's own default, 2048 above is the one
    // used without a setting.
    EXPECT_THAT(sizes("WorldAgent: {AgentSetting: Custom}"), ElementsAre(256, 64, 32, 16, 512, 4, 1, 1));

    // Neighbours in a row are 2 apart in x, so two diagonal steps lead to (2, 2) and one along the
    // row to (4, 2).
    EXPECT_EQ(WorldAgent::DistanceBetweenHex({0, 0}, {4, 2}), 3);
    EXPECT_EQ(DiscoverPass::CalcFowDiff({-1, 5}), Vec4(0.75f, -0.25f, 0, 0));
}

TEST(PaintMap, NegativeChunksWrapIntoTheAtlas) {
    Vec3 center;
    float size = 0;
    // With four cells across -1 to 1, the centres lie at -0.75, -0.25, 0.25 and 0.75. Column -1
    // wraps to 3, and row -4 to 0, which is at the top. A plain % would keep -1 negative and land
    // outside.
    PaintMap::CalcCoordRT(-1, -4, center, size);
    EXPECT_EQ(center, Vec3(0.75f, 0.75f, 0));
}

std::string TileBytes(std::initializer_list<int32_t> numbers, size_t zeros) {
    // The length is passed because the numbers contain zero bytes, which would end a C string.
    return std::string(reinterpret_cast<const char*>(numbers.begin()), numbers.size() * 4) + std::string(zeros, 0);
}

TEST(TileFile, StoresRowsFromTheSouth) {
    Image tile(2, 2);
    tile.At(0, 1) = {255, 0, 0, 0};
    const std::string bytes = TileFile::Encode({{{-1, 3}, tile}});
    // Tile size, tile count and the tile's key come first, then four floats a pixel: 64 bytes, of
    // which the red of the lower left pixel is the first four.
    EXPECT_EQ(bytes, TileBytes({2, 1, -1, 3, std::bit_cast<int32_t>(1.0f)}, 60));
    EXPECT_EQ(TileFile::Decode({"tiles", bytes}).at({-1, 3}), tile);
}

TEST_F(TerrainTest, ADamagedTileFileIsLoggedAndGivesNoTiles) {
    // In order: shorter than the header; two tiles promised but bytes for one; two tiles with the
    // same key; a size whose byte count, 2^60 pixels of 16 bytes, wraps to 0 in 64 bits; and a
    // negative size whose square would fit, as 8 + 16 * 16 = 264 is below 300.
    const std::string damaged[] = {"abc", TileBytes({1, 2, 0, 0}, 16), TileBytes({1, 2, 0, 0}, 40),
                                   TileBytes({1 << 30, 1 << 30}, 64), TileBytes({-4, 1}, 300)};
    for (const std::string& bytes : damaged) {
        WriteResource("Terrain/Level/test_LoD.bytes", bytes);
        LowDetailTiles tiles;
        tiles.InitLOD("test");
        EXPECT_FALSE(tiles.GetLoD({0, 0}));
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("test_LoD")));
    }
}

TEST_F(TerrainTest, TileTexturesAreReusedInTheNextFrame) {
    WriteResource("Terrain/Level/test_LoD.bytes", TileFile::Encode({{{0, 0}, Image(2, 2)}}));
    LowDetailTiles tiles;
    tiles.InitLOD("test");
    const auto first = tiles.GetLoD({0, 0});
    // A texture handed out stays taken until the recycling, so a second request gets another one.
    EXPECT_NE(tiles.GetLoD({0, 0}), first);
    tiles.RecycleAllLoD();
    EXPECT_EQ(tiles.GetLoD({0, 0}), first);
}

TEST_F(TerrainTest, MissingAndDamagedFilesAreNamedAndTheMapGoesOn) {
    OpenDisplay();
    OpenMap("nowhere");
    Build();
    // The colon keeps the line about the _LoD file from matching the first name.
    for (const char* file : {"Terrain/Level/nowhere:", "Terrain/Level/nowhere_LoD", "Terrain/RiverDecal/nowhere"}) {
        EXPECT_TRUE(Logged(file)) << file;
    }
    scene->DestroyNow();

    WriteResource("Terrain/Level/broken.bytes", "\x95\x81");
    WriteResource("Terrain/RiverDecal/broken.json", R"({"data": [{"Scale": )");
    OpenMap("broken");
    Build();
    // Only the damaged files count as errors; the missing ones above were logged but do not turn
    // up here.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Level/broken"), HasSubstr("RiverDecal/broken")));
}

}  // namespace

// The ground at the side of a quarter in view reads the heights across it, and so does the sea.
TEST_F(ChunkWindowTest, AnEnteredChunkThatTouchesAQuarterInViewIsPaintedAtOnce) {
    const auto touchesView = [&](Vector2i chunk) {
        // Counts in quarters: chunk c owns 2c and 2c + 1, and one more on either side makes the
        // ring around it. For chunk 0, x = -1 gives -1 >> 1 = -1 and -1 & 1 = 1, the far half of
        // chunk -1.
        for (int x = 2 * chunk.x - 1; x <= 2 * chunk.x + 2; ++x) {
            for (int y = 2 * chunk.y - 1; y <= 2 * chunk.y + 2; ++y) {
                if (Parts().visibility.IsChunkVisible({x >> 1, y >> 1, (x & 1) | (y & 1) << 1})) return true;
            }
        }
        return false;
    };
    // The game's view, panned east and north-east.
    Camera::Main()->SetFieldOfView(40);
    // 26 units is just past the limit, so a pan shifts the window by one chunk on its axis.
    for (const Vec2 pan : {Vec2(26, 0), Vec2(26, 26)}) {
        LookAt(100, -100);
        Build();
        LookAt(100 + pan.x, -100 + pan.y);
        RunFrames();
        ASSERT_NE(Window().Pivot(), (Vector2i{0, 0}));
        int touching = 0;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                const Vector2i chunk = Window().Pivot() + Vector2i{column, row};
                if (!touchesView(chunk)) continue;
                ++touching;
                EXPECT_TRUE(Window().IsPainted(chunk)) << chunk.x << ", " << chunk.y;
            }
        }
        EXPECT_GT(touching, 0);
    }
}
