#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "terrain/borders/line_overlays.hpp"
#include "terrain/terrain_fixture.hpp"

using namespace Engine;
using namespace Testing;

namespace {

bool IsGrass(Color32 c) {
    return c.g > c.r + 20 && c.g > c.b + 50;
}

bool IsSand(Color32 c) {
    return c.r > c.g && c.g > c.b + 30;
}

bool IsWater(Color32 c) {
    return c.b > c.r + 40 && c.g > c.r + 30;
}

bool IsCloud(Color32 c) {
    return c.r > 160 && c.b > 200 && c.b >= c.g;
}

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Whether a mask with a texel for each quarter of the window's chunks is white at this point.
bool Marked(const Image& mask, float x, float z) {
    const int column = int(std::floor(x / 25)) & 7, row = int(std::floor(z / 25)) & 7;
    return mask.At(column, 7 - row).r > 128;
}

// A red square, 6 units wide.
class Marker final : public IProjector {
public:
    void Initial() override { material->SetColor("_Color", {1, 0, 0}); }
    void Release() override {}
    void OnDraw(CommandBuffer* cmd) override {
        cmd->DrawMesh(mesh, Trs(at, FromEuler(90, 0, 0), Vec3(6)), *material, subMesh);
    }
    bool StaysOnItsMeshes() const override { return true; }

    Vec3 at{90, 0, -90};
    int subMesh = 0;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(Mesh::Quad()->Data());
    std::shared_ptr<Material> material = AgentConfig::CopyMaterial("Overlay");
};

class TerrainPicture : public TerrainTest {
protected:
    TerrainPicture() { OpenDisplay(); }

    void OpenRevealed(const std::string& level = "test") {
        OpenMap(level);
        World().SetCheat(true);
    }

    // The world level seen at rest from (150, -250), with chunks baked only when the window needs them.
    void SettleWorldWithoutRealTimeBaking() {
        OpenRevealed("world");
        Orv::DataSystem::SetRealTimeCalcChunk(false);
        LookAt(150, -250);
        RunFrames(20);
    }

    // Each cell of both atlases shows what painting the window's chunk in it from its tile gives.
    bool EveryCellShowsItsChunk() {
        const ChunkWindow& window = Parts().window;
        PaintMap& paintMap = Parts().paintMap;
        const Image colours = paintMap.WorldRT()->ReadPixels();
        const Image heights = paintMap.HeightRT()->ReadPixels();
        for (int column = 0; column < ChunkWindow::kSide; ++column) {
            for (int row = 0; row < ChunkWindow::kSide; ++row) {
                const Vector2i chunk = window.Pivot() + Vector2i{column, row};
                const auto tile = Parts().lowDetail.GetLoD(chunk);
                paintMap.PaintWorld(chunk.x, chunk.y, tile ? tile : window.Maker()->GetDefaultDiffuse(), tile);
            }
        }
        return colours == paintMap.WorldRT()->ReadPixels() && heights == paintMap.HeightRT()->ReadPixels();
    }

    // A flat roof over open land at (95, -105), which casts its shadow once it is registered.
    SceneObject* MakeRoof() {
        OpenRevealed();
        Build();
        SceneObject* roof = Make("{position: [95, 8, -105], rotation: [90, 0, 0], scale: 6, MeshRenderer: {}}");
        roof->GetComponent<MeshRenderer>()->SetMesh(Mesh::Quad());
        return roof;
    }

    // The test level, revealed, with a marker over the corner of four tiles as its one overlay.
    Marker& OpenWithMarker() {
        OpenRevealed();
        ProjectorList overlays;
        auto& marker = static_cast<Marker&>(*overlays.emplace_back(std::make_unique<Marker>()));
        marker.at = {100, 0, -100};
        Parts().overlays.InitProjectorList(std::move(overlays));
        return marker;
    }

    int64_t DrawsOfAFrame() {
        const int64_t before = Graphics::Stats().drawCalls;
        RunFrames();
        return Graphics::Stats().drawCalls - before;
    }
};

TEST_F(TerrainPicture, BakesTerrainsRiversAndTheSeaWhereTheyLie) {
    RiverDecalJsonData rivers;
    for (float z = -120; z < -80; z += 2) rivers.data.push_back({{85, 0, z}, 8, 0, {0, 0, 1, 1}});
    WriteResource("Terrain/RiverDecal/test.json", rivers.Encode());
    WriteResource("Terrain/RiverDecal/test.png", Image(2, 2, {80, 80, 80}).ToPng());
    WriteLevel(MakeLevel(46, 26, [](Vector2i hex) { return hex.y < 10 ? kSea : hex.x < 26 ? kGrass : kDesert; }));
    OpenRevealed();
    EXPECT_PRED1(IsWater, Shown(display->DrawFrame("unbaked"), 100, -100));

    Build();
    const Image frame = display->DrawFrame();
    EXPECT_PRED1(IsGrass, Shown(frame, 100, -100));
    EXPECT_PRED1(IsSand, Shown(frame, 128, -100));
    EXPECT_PRED1(IsWater, Shown(frame, 100, -65));
    EXPECT_PRED1(IsWater, Shown(frame, 85, -100));
    RunSeconds(0.5f);
    EXPECT_NE(display->DrawFrame().Crop({100, 15}, {100, 10}), frame.Crop({100, 15}, {100, 10})) << "the sea moves";

    // The sea is drawn only in the quarters of chunks where it can show.
    const Image water = Parts().paintMap.WaterMaskRT()->ReadPixels();
    EXPECT_TRUE(Marked(water, 112.5f, -62.5f));
    EXPECT_TRUE(Marked(water, 87.5f, -112.5f));
    EXPECT_FALSE(Marked(water, 137.5f, -137.5f));
    EXPECT_FALSE(Marked(water, 37.5f, -162.5f));

    // The ground's grid is uneven where water lies near, and level on plain land.
    const Image relief = Parts().tiles.ReliefMaskRT()->ReadPixels();
    EXPECT_TRUE(Marked(relief, 112.5f, -62.5f));
    EXPECT_TRUE(Marked(relief, 87.5f, -112.5f));
    EXPECT_FALSE(Marked(relief, 137.5f, -137.5f));
}

// A level quarter is drawn as one quad; mountains, shores and the quads beside them look as the whole grid draws them.
TEST_F(TerrainPicture, LevelGroundLooksAsItsGridWould) {
    OpenRevealed("world");
    LookAt(150, -250);
    Build();
    const Image frame = display->DrawFrame();
    const Image relief = Parts().tiles.ReliefMaskRT()->ReadPixels();
    const int uneven = std::ranges::count_if(relief.Pixels(), [](Color32 c) { return c.r > 128; });
    EXPECT_GT(uneven, 0);
    EXPECT_LT(uneven, int(relief.Pixels().size()));

    Parts().materials.Terrain().SetTexture("_ReliefMask", Texture::White());
    const Image grid = display->DrawFrame("grid everywhere");
    EXPECT_EQ(CountPixels(frame, IsColor({255, 0, 255}, 60)), 0);
    int most = 0;
    for (size_t i = 0; i < frame.Pixels().size(); ++i)
        most = std::max(most, Difference(frame.Pixels()[i], grid.Pixels()[i]));
    EXPECT_LE(most, 8);
}

// The mask that the ground's vertices read marks a point of the grid when it or a point next to it lies under dry land,
// as the heights under the nine points tell, and the ground dips under the sea at those points: once the window is
// built, and in each frame of a diagonal pan, also the frames that move the window and copy in chunks painted ahead.
TEST_F(TerrainPicture, TheShoreMaskMarksTheGridsPointsNearWater) {
    // Filtered between the four nearest texels, wrapping as the atlas does.
    const auto heightAt = [](const Image& heights, float u, float v) {
        const Vec2 texel = Vec2(u, v) * Vec2(heights.Size()) - 0.5f;
        const IVec2 low(glm::floor(texel));
        const Vec2 f = texel - Vec2(low);
        const auto at = [&](int x, int y) {
            x = (x % heights.Width() + heights.Width()) % heights.Width();
            y = (y % heights.Height() + heights.Height()) % heights.Height();
            return float(heights.At(x, heights.Height() - 1 - y).r) / 255;
        };
        return glm::mix(glm::mix(at(low.x, low.y), at(low.x + 1, low.y), f.x),
                        glm::mix(at(low.x, low.y + 1), at(low.x + 1, low.y + 1), f.x), f.y);
    };
    // Of a grid point and the eight next to it, where a step of the grid is `step` in the atlas's coordinates.
    const auto lowestAround = [&](const Image& heights, float u, float v, float step) {
        float lowest = 1;
        for (int z = -1; z <= 1; ++z) {
            for (int x = -1; x <= 1; ++x) lowest = std::min(lowest, heightAt(heights, u + x * step, v + z * step));
        }
        return lowest;
    };
    struct Count {
        int marked = 0, clear = 0, wrong = 0;
    };
    const auto check = [&] {
        const Image heights = Parts().paintMap.HeightRT()->ReadPixels();
        const Image shore = Parts().tiles.ShoreMaskRT()->ReadPixels();
        EXPECT_EQ(shore.Size(), IVec2(80));
        Count count;
        for (int j = 0; j < 80; ++j) {
            for (int i = 0; i < 80; ++i) {
                const float lowest = lowestAround(heights, i / 80.0f, j / 80.0f, 1 / 80.0f);
                // Too close to the limit to tell apart from the driver's rounding.
                if (std::abs(lowest - 0.47f) < 2.0f / 255) continue;
                const bool near = shore.At(i, 79 - j).r > 128;
                (near ? count.marked : count.clear) += 1;
                if (near != (lowest < 0.47f)) ++count.wrong;
            }
        }
        return count;
    };
    OpenRevealed("world");
    LookAt(150, -250);
    Build();
    const Count built = check();
    EXPECT_GT(built.marked, 100);
    EXPECT_GT(built.clear, 100);
    EXPECT_EQ(built.wrong, 0);

    // The ground dips under the sea at the points that the mask marks, and only there: painted in a colour of its own,
    // it shows at level points away from the water and at no dry point next to it.
    Parts().materials.Terrain().SetTexture("_MainTex", Texture::Solid({1, 0, 0}));
    const Image heights = Parts().paintMap.HeightRT()->ReadPixels();
    const Image frame = display->DrawFrame();
    int nearWater = 0, nearShown = 0, away = 0, awayShown = 0;
    for (float x = 110; x <= 190; x += 2.5f) {
        for (float z = -290; z <= -210; z += 2.5f) {
            const float lowest = lowestAround(heights, x / 200, z / 200, 1 / 80.0f);
            const float own = heightAt(heights, x / 200, z / 200);
            const Vec3 screen = Camera::Main()->WorldToScreen({x, 0, z});
            if (std::abs(lowest - 0.47f) < 2.0f / 255 || own < 0.48f || own > 0.64f || screen.x < 1 || screen.y < 1 ||
                screen.x > float(frame.Width() - 2) || screen.y > float(frame.Height() - 2)) {
                continue;
            }
            const Color32 shown = Shown(frame, x, z);
            const bool ground = shown.r > 120 && shown.g < 60 && shown.b < 60;
            if (lowest < 0.47f) {
                ++nearWater;
                nearShown += ground;
            } else {
                ++away;
                awayShown += ground;
            }
        }
    }
    EXPECT_GE(nearWater, 10);
    EXPECT_EQ(nearShown, 0);
    EXPECT_GT(away, 100);
    EXPECT_EQ(awayShown, away);
    Parts().materials.Terrain().SetTexture("_MainTex", Parts().paintMap.WorldRT());

    Orv::DataSystem::SetRealTimeCalcChunk(false);
    ChunkWindow& window = Parts().window;
    const Vector2i pivot = window.Pivot();
    int moves = 0;
    Vector2i last = pivot;
    for (float step = 1; step <= 100; ++step) {
        LookAt(150 + step, -250 - step);
        RunFrames();
        if (window.Pivot() != std::exchange(last, window.Pivot())) ++moves;
        EXPECT_EQ(check().wrong, 0) << "frame " << step << " of the pan";
    }
    EXPECT_GE(moves, 2);
    EXPECT_NE(window.Pivot().x, pivot.x);
    EXPECT_NE(window.Pivot().y, pivot.y);
}

// Chunk borders lie at every 128th texel; they may not differ more from their neighbours than other texels do.
TEST_F(TerrainPicture, TheWorldsChunksJoinWithoutSeamsAndMatchTheirTiles) {
    OpenRevealed("world");
    LookAt(150, -250);
    // The chunks out of view are painted over the next frames, one in each.
    const auto allPainted = [&] {
        for (int column = 0; column < ChunkWindow::kSide; ++column) {
            for (int row = 0; row < ChunkWindow::kSide; ++row) {
                if (!Parts().window.IsPainted(Parts().window.Pivot() + Vector2i{column, row})) return false;
            }
        }
        return true;
    };
    int frames = 0;
    do RunFrames();
    while (!allPainted() && ++frames < 11);
    ASSERT_TRUE(allPainted());
    const Image fromTiles = Parts().paintMap.WorldRT()->ReadPixels();
    Build();
    const Image baked = Parts().paintMap.WorldRT()->ReadPixels();

    const auto stepAcross = [&](int line) {
        int sum = 0;
        for (int along = 0; along < 512; ++along) {
            sum += Difference(baked.At(line - 1, along), baked.At(line, along));
            sum += Difference(baked.At(along, line - 1), baked.At(along, line));
        }
        return sum;
    };
    EXPECT_LT(stepAcross(256), (stepAcross(253) + stepAcross(259)) * 0.75);

    int total = 0;
    for (size_t i = 0; i < baked.Pixels().size(); ++i) total += Difference(baked.Pixels()[i], fromTiles.Pixels()[i]);
    EXPECT_LT(total / double(baked.Pixels().size()), 14);
    EXPECT_GT(total, 0);
}

// 510 pixels make cells of 127.5: they take 127 and 128 pixels in turn and leave none out.
TEST_F(TerrainPicture, AnAtlasThatFourDoesNotDivideIsPaintedInEveryPixel) {
    WriteResource("Small.yaml", "{WorldTexSize: 510, ChunkTexSize: 128, TargetResolution: 0.25}");
    OpenRevealed();
    Build();
    const Image atlas = Parts().paintMap.WorldRT()->ReadPixels();
    ASSERT_EQ(atlas.Width(), 510);
    EXPECT_EQ(std::ranges::count(atlas.Pixels(), Color32{0, 0, 0, 0}), 0);
}

// The warm and cool patches belong to the atlas: one flat picture painted into two cells shows two parts of them.
TEST_F(TerrainPicture, TheLandsWarmPatchesLieOnTheAtlasAndNotOnEachCell) {
    OpenRevealed();
    const auto flat = std::make_shared<Texture>(Image(4, 4, Color32{150, 120, 60}));
    for (const int column : {0, 1}) Parts().paintMap.PaintWorld(column, 0, flat, flat);
    const Image atlas = Parts().paintMap.WorldRT()->ReadPixels();
    int differing = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) differing += Difference(atlas.At(x, y), atlas.At(x + 128, y)) > 0;
    }
    EXPECT_GT(differing, 128 * 128 / 4);
}

// A pan towards a side paints the chunks that the window will take in there in the frames before it moves, one a
// frame, and changes no cell of the atlases meanwhile; the frame that moves only copies them in, as they would have
// been painted then, each into its own cell, and has none left to paint.
TEST_F(TerrainPicture, ChunksAheadOfAPanArePaintedBeforeTheWindowMovesAndCopiedIn) {
    SettleWorldWithoutRealTimeBaking();
    ChunkWindow& window = Parts().window;
    const Vector2i pivot = window.Pivot();
    PaintMap& paintMap = Parts().paintMap;
    const Image resting = paintMap.WorldRT()->ReadPixels();
    float x = window.centerPos().x;
    while (x < window.centerPos().x + 25) {
        LookAt(x += 0.5f, -250);
        RunFrames();
    }
    ASSERT_EQ(window.Pivot(), pivot);
    const std::vector<Vector2i> ahead = paintMap.PaintedAheadChunks();
    EXPECT_EQ(ahead.size(), size_t(ChunkWindow::kSide));
    for (const Vector2i chunk : ahead) EXPECT_EQ(chunk.x, pivot.x + 4);
    EXPECT_TRUE(paintMap.WorldRT()->ReadPixels() == resting);

    // The window moves once the hex looked at is past the middle of its chunk.
    while (window.Pivot() == pivot) {
        LookAt(x += 0.5f, -250);
        RunFrames();
        ASSERT_LT(x, window.centerPos().x + 30);
    }
    ASSERT_EQ(window.Pivot(), (pivot + Vector2i{1, 0}));
    EXPECT_EQ(paintMap.PaintedAhead(), 0u);
    const Image moved = paintMap.WorldRT()->ReadPixels();
    const Image heights = paintMap.HeightRT()->ReadPixels();
    LowDetailTiles& tiles = Parts().lowDetail;
    for (int row = 0; row < 4; ++row) {
        const Vector2i chunk = pivot + Vector2i{4, row};
        EXPECT_TRUE(window.IsPainted(chunk));
        const auto tile = tiles.GetLoD(chunk);
        ASSERT_TRUE(tile) << row;
        paintMap.PaintWorld(chunk.x, chunk.y, tile, tile);
    }
    const Image painted = paintMap.WorldRT()->ReadPixels();
    EXPECT_FALSE(painted == resting) << "the chunks that entered differ from those that left";
    EXPECT_TRUE(moved == painted);
    EXPECT_TRUE(heights == paintMap.HeightRT()->ReadPixels());
}

// Painting ahead for a way that the camera then does not take overwrites nothing, and a chunk that entered painted
// ahead is baked like any other.
TEST_F(TerrainPicture, PaintingAheadForAWayNotTakenKeepsEveryChunksPaint) {
    OpenRevealed();
    Build();
    ChunkWindow& window = Parts().window;
    PaintMap& paintMap = Parts().paintMap;
    const Image baked = paintMap.WorldRT()->ReadPixels();
    float x = 100;
    while (x < 120) {
        LookAt(x += 0.5f, -100);
        RunFrames();
    }
    ASSERT_GT(paintMap.PaintedAhead(), 0u);
    // Then north, so that the window takes in the row above it instead.
    float z = -100;
    while (window.Pivot() == Vector2i{0, 0}) {
        LookAt(x, z += 0.5f);
        RunFrames();
        ASSERT_LT(z, -70);
    }
    ASSERT_EQ(window.Pivot(), (Vector2i{0, -1}));
    for (const Vector2i chunk : paintMap.PaintedAheadChunks()) EXPECT_LT(chunk.y, 0) << "north of the window";
    // The row of cells that the chunks of row 3 held has the entered row -1; the other three hold what they held.
    const Image atlas = paintMap.WorldRT()->ReadPixels();
    const IVec2 kept(atlas.Width(), atlas.Height() * 3 / 4);
    EXPECT_TRUE(atlas.Crop({0, 0}, kept) == baked.Crop({0, 0}, kept));
    EXPECT_FALSE(atlas == baked) << "the entered row shows its tiles";
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) EXPECT_TRUE(window.IsChunkComplete({column, row}));
        EXPECT_FALSE(window.IsChunkComplete({column, -1}));
    }
    Build();
    for (int column = 0; column < 4; ++column) EXPECT_TRUE(window.IsChunkComplete({column, -1})) << column;
}

// The camera jumps while chunks are painted ahead: onto them, past them to the north, or back to the west. Each cell
// of the atlases then shows its own chunk's tile, whichever way it was painted.
TEST_F(TerrainPicture, AJumpWhileChunksWaitPaintedAheadLeavesEveryCellWithItsChunk) {
    SettleWorldWithoutRealTimeBaking();
    ChunkWindow& window = Parts().window;
    PaintMap& paintMap = Parts().paintMap;
    for (const Vec2 jump : {Vec2(100, 0), Vec2(0, 100), Vec2(-100, 0)}) {
        const Vec3 from = window.centerPos();
        float x = from.x;
        while (paintMap.PaintedAhead() < 2) {
            LookAt(x += 0.5f, from.z);
            RunFrames();
            ASSERT_LT(x, from.x + 25);
        }
        const Vector2i pivot = window.Pivot();
        LookAt(x + jump.x, from.z + jump.y);
        RunFrames(ChunkWindow::kSide * ChunkWindow::kSide);
        ASSERT_NE(window.Pivot(), pivot);
        EXPECT_TRUE(EveryCellShowsItsChunk()) << jump.x << ", " << jump.y;
    }
}

// A diagonal pan paints ahead only as many chunks as a side takes in, all in the window it heads for, and lets them go
// as soon as it stops. When it goes on, the window moves one way and then the other, and each cell of the atlases shows
// its own chunk after either move, whichever of its chunks were painted ahead.
TEST_F(TerrainPicture, ADiagonalPanThatStopsLetsGoOfWhatWaitsAndLeavesEveryCellWithItsChunk) {
    SettleWorldWithoutRealTimeBaking();
    ChunkWindow& window = Parts().window;
    PaintMap& paintMap = Parts().paintMap;
    const Vector2i pivot = window.Pivot();
    Vec2 point(window.centerPos().x, window.centerPos().z);
    const auto pan = [&] {
        LookAt((point += Vec2(0.5f)).x, point.y);
        RunFrames();
    };
    for (int frame = 0; frame < 40; ++frame) pan();
    ASSERT_EQ(window.Pivot(), pivot);
    const std::vector<Vector2i> ahead = paintMap.PaintedAheadChunks();
    EXPECT_EQ(ahead.size(), size_t(ChunkWindow::kSide));
    for (const Vector2i chunk : ahead) {
        EXPECT_FALSE(ChunkWindow::Holds(pivot, chunk));
        EXPECT_TRUE(ChunkWindow::Holds(pivot + Vector2i{1, -1}, chunk));
    }
    RunFrames();
    EXPECT_EQ(paintMap.PaintedAhead(), 0u) << "a still camera heads nowhere";

    const float farthest = point.x + 60;
    for (int moves = 0; moves < 2; ++moves) {
        const Vector2i from = window.Pivot();
        while (window.Pivot() == from) {
            pan();
            ASSERT_LT(point.x, farthest);
        }
        RunFrames(ChunkWindow::kSide * ChunkWindow::kSide);
        EXPECT_TRUE(EveryCellShowsItsChunk()) << window.Pivot().x << ", " << window.Pivot().y;
    }
    EXPECT_EQ(window.Pivot(), (pivot + Vector2i{1, -1}));
}

// A baker whose work in progress can be looked at.
class OpenMaker final : public WorldMaker {
public:
    Image Brightness() const { return BrightnessRT->ReadPixels(); }
    Image Diffuse() const { return DiffuseRT->ReadPixels(); }
};

TEST_F(TerrainPicture, ABakeRunAheadAShareAtATimeGivesTheSameChunk) {
    OpenMaker maker;
    maker.Initialize("world");
    maker.LoadSetting(nullptr);
    const Vector2i chunk{3, 5};
    const auto bake = [&](std::initializer_list<double> shares) {
        maker.Preparation(chunk.x, chunk.y);
        for (int step = 0; step < 3; ++step) {
            for (const double share : shares) maker.RunAhead(share);
            maker.Renderer();
        }
        EXPECT_EQ(maker.CurState(), ChunkMaker::State::Idle);
        return std::pair(maker.Diffuse(), maker.Brightness());
    };
    const auto whole = bake({});
    EXPECT_NE(whole.first.At(256, 256), whole.first.At(0, 0)) << "the chunk has ground of its own";
    EXPECT_TRUE(bake({0.34, 0.67, 1}) == whole);
    EXPECT_TRUE(bake({0.2}) == whole);

    // The height's last step, its shading, runs with the last share and not before.
    maker.Preparation(chunk.x, chunk.y - 1);
    maker.Renderer();
    maker.RunAhead(0.5);
    EXPECT_TRUE(maker.Brightness() == whole.second);
    maker.RunAhead(1);
    EXPECT_FALSE(maker.Brightness() == whole.second);
    maker.CancelBake();
    maker.Renderer();
    EXPECT_TRUE(maker.Recorded().Steps().empty());
    maker.Release();
}

TEST_F(TerrainPicture, TheGroundNeverEndsInView) {
    display->Resize({420, 180});
    OpenRevealed();
    for (const Vec2 offset : {Vec2(0, 0), Vec2(25, 25), Vec2(-25, 25), Vec2(25, -25)}) {
        LookAt(100 + offset.x, -100 + offset.y, 64);
        EXPECT_EQ(CountPixels(display->DrawFrame(), IsColor({255, 0, 255}, 60)), 0);
    }
}

TEST_F(TerrainPicture, CloudCoversWhatIsUnexploredWithASoftEdge) {
    OpenMap();
    World().ClearDiscoverMap();
    World().AddDiscover(1);
    Build();
    EXPECT_PRED1(IsCloud, Shown(display->DrawFrame(), 90, -110));

    World().AddSightHexes(HexUtility::GetHexesInRange(WorldAgent::Address2Hex({90, 0, -110}), 1));
    const Image frame = display->DrawFrame("explored");
    EXPECT_PRED1(IsGrass, Shown(frame, 90, -110));
    EXPECT_PRED1(IsCloud, Shown(frame, 115, -110));
    EXPECT_PRED1(IsCloud, Shown(frame, 90, -85));
    for (float x = 90; x < 115; x += 0.25f)
        EXPECT_LT(Difference(Shown(frame, x, -110), Shown(frame, x + 0.25f, -110)), 60);

    // The opening stays on its ground when the window moves.
    LookAt(70, -110);
    EXPECT_PRED1(IsGrass, Shown(display->DrawFrame(), 90, -110));
    World().SetCheat(true);
    EXPECT_PRED1(IsGrass, Shown(display->DrawFrame(), 60, -100));

    // The window moves on while the fog is lifted, and land is explored that nothing shows yet; the fog comes back
    // where it is on the ground then.
    LookAt(110, -110);
    display->DrawFrame();
    const int64_t quiet = DrawsOfAFrame();
    World().AddSightHexes(HexUtility::GetHexesInRange(WorldAgent::Address2Hex({115, 0, -110}), 1));
    EXPECT_EQ(DrawsOfAFrame(), quiet) << "the fog is not drawn while it is lifted";
    World().SetCheat(false);
    const Image back = display->DrawFrame("fog back");
    EXPECT_PRED1(IsGrass, Shown(back, 90, -110));
    EXPECT_PRED1(IsGrass, Shown(back, 115, -110));
    EXPECT_PRED1(IsCloud, Shown(back, 90, -85));
}

TEST_F(TerrainPicture, OverlaysLieOnTheGroundAndAreDrawnOnlyAfterAChange) {
    OpenRevealed();
    ProjectorList overlays;
    auto& marker = static_cast<Marker&>(*overlays.emplace_back(std::make_unique<Marker>()));
    Parts().overlays.InitProjectorList(std::move(overlays));
    Build();
    EXPECT_THAT(Shown(display->DrawFrame(), 90, -90), IsColor({255, 0, 0}));
    const int64_t resting = DrawsOfAFrame();

    marker.at = {110, 0, -105};
    EXPECT_EQ(DrawsOfAFrame(), resting + 1);
    const Image moved = display->DrawFrame();
    EXPECT_PRED1(IsGrass, Shown(moved, 90, -90));
    EXPECT_THAT(Shown(moved, 110, -105), IsColor({255, 0, 0}));

    marker.material->SetColor("_Color", {0, 0, 1});
    EXPECT_THAT(Shown(display->DrawFrame(), 110, -105), IsColor({0, 0, 255}));
    marker.mesh->Clear();
    EXPECT_PRED1(IsGrass, Shown(display->DrawFrame(), 110, -105));
}

// A tile of the ground's grid around a point, as high as its mountains.
Bounds Tile(float x, float z) {
    return {{x - 12.6f, -0.5f, z - 12.6f}, {x + 12.6f, 5.5f, z + 12.6f}};
}

// Overlays and shadows that lie across the corner of four tiles show on each of them, while the tiles that they do not
// reach skip reading them.
TEST_F(TerrainPicture, OverlaysAndShadowsAreReadOnTheTilesTheyReachAndNoOthers) {
    Marker& marker = OpenWithMarker();
    SceneObject* roof = Make("{position: [94, 8, -104], rotation: [90, 0, 0], scale: 6, MeshRenderer: {}}");
    roof->GetComponent<MeshRenderer>()->SetMesh(Mesh::Quad());
    Build();
    const std::pair<float, float> corners[] = {{98.5f, -98.5f}, {101.5f, -98.5f}, {98.5f, -101.5f}, {101.5f, -101.5f}};
    const Image marked = display->DrawFrame("marked corner");
    for (const auto [x, z] : corners) EXPECT_THAT(Shown(marked, x, z), IsColor({255, 0, 0})) << x << ", " << z;
    EXPECT_TRUE(Parts().overlays.MayShow(Tile(87.5f, -87.5f)));
    EXPECT_FALSE(Parts().overlays.MayShow(Tile(137.5f, -137.5f)));
    EXPECT_FALSE(Parts().shadowMaker->MayShade(Tile(112.5f, -112.5f)));
    // Once the window has moved, the marker is found where it now lies in the texture; seen from afar, through fog.
    const Vec3 middle = Parts().window.centerPos();
    LookAt(160, -100, 90);
    RunFrames(3);
    ASSERT_NE(Parts().window.centerPos(), middle);
    const Color32 far = Shown(display->DrawFrame("window moved"), 101.5f, -98.5f);
    EXPECT_GT(far.r, 200);
    EXPECT_LT(far.g, 100);
    EXPECT_TRUE(Parts().overlays.MayShow(Tile(112.5f, -87.5f)));
    EXPECT_FALSE(Parts().overlays.MayShow(Tile(162.5f, -112.5f)));
    LookAt(100, -100);
    RunFrames(3);

    marker.mesh->Clear();
    const Image lit = display->DrawFrame();
    World().AddShadowcaster(roof);
    const Image shaded = display->DrawFrame("shaded corner");
    for (const auto [x, z] : corners) {
        EXPECT_LT(Shown(shaded, x, z).g, Shown(lit, x, z).g * 0.8) << x << ", " << z;
        EXPECT_TRUE(Parts().shadowMaker->MayShade(Tile(x < 100 ? 87.5f : 112.5f, z < -100 ? -112.5f : -87.5f)));
    }
    EXPECT_FALSE(Parts().shadowMaker->MayShade(Tile(137.5f, -137.5f)));
    EXPECT_FALSE(Parts().overlays.MayShow(Tile(87.5f, -87.5f)));
}

// Where the overlays reach is worked out for the texture as they were drawn into it, though the ground first asks after
// the window has gone away and come back while nothing was drawn.
TEST_F(TerrainPicture, OverlaysDrawnDuringAPanAreReadWhereTheTextureHoldsThem) {
    Marker& marker = OpenWithMarker();
    Build();
    display->DrawFrame();
    // Moved in a frame of the pan, when the ground asks nothing of the overlays.
    marker.at = {90, 0, -90};
    LookAt(101, -100);
    RunFrames();
    const Vec3 middle = Parts().window.centerPos();
    Graphics::SetDrawing(false);
    LookAt(160, -100, 90);
    RunFrames(3);
    ASSERT_NE(Parts().window.centerPos(), middle);
    LookAt(101, -100);
    RunFrames(3);
    ASSERT_EQ(Parts().window.centerPos(), middle);
    Graphics::SetDrawing(true);
    EXPECT_THAT(Shown(display->DrawFrame(), 90, -90), IsColor({255, 0, 0}));
    EXPECT_TRUE(Parts().overlays.MayShow(Tile(87.5f, -87.5f)));
    EXPECT_FALSE(Parts().overlays.MayShow(Tile(137.5f, -137.5f)));
}

// An overlay that places its own geometry may reach anywhere.
TEST_F(TerrainPicture, AnOverlayThatDoesNotStayOnItsMeshesIsReadEverywhere) {
    OpenRevealed();
    ProjectorList overlays;
    overlays.push_back(std::make_unique<ClipProjection>());
    Parts().overlays.InitProjectorList(std::move(overlays));
    Build();
    RunFrames();
    for (const float x : {12.5f, 87.5f, 187.5f}) EXPECT_TRUE(Parts().overlays.MayShow(Tile(x, -100)));
}

// A draw of a sub-mesh that the mesh lacks paints nothing, so it reaches no tile.
TEST_F(TerrainPicture, AnOverlayOfAMissingSubMeshReachesNoTile) {
    Marker& marker = OpenWithMarker();
    Build();
    for (const int subMesh : {-1, 1}) {
        marker.subMesh = subMesh;
        EXPECT_PRED1(IsGrass, Shown(display->DrawFrame(), 100, -100)) << subMesh;
        EXPECT_FALSE(Parts().overlays.MayShow(Tile(87.5f, -87.5f))) << subMesh;
    }
}

TEST_F(TerrainPicture, TheHexMarkFollowsTheSidesOfItsHex) {
    OpenRevealed();
    ProjectorList overlays;
    auto& marker = static_cast<Marker&>(*overlays.emplace_back(std::make_unique<Marker>()));
    marker.material = AgentConfig::CopyMaterial("HexMark");
    Parts().overlays.InitProjectorList(std::move(overlays));
    Build();
    LookAt(90, -90, 10);
    const Image frame = display->DrawFrame();
    EXPECT_GT(Shown(frame, 92.35f, -90).r, 170);
    EXPECT_PRED1(IsGrass, Shown(frame, 92.5f, -87.5f));
}

TEST_F(TerrainPicture, RegisteredObjectsCastShadowsAwayFromTheSun) {
    SceneObject* roof = MakeRoof();
    const Color32 lit = Shown(display->DrawFrame(), 101, -101);

    World().AddShadowcaster(roof);
    EXPECT_LT(Shown(display->DrawFrame("shadow"), 101, -101).g, lit.g * 0.8);
    EXPECT_EQ(Parts().shadowMaker->ShadowMap()->Size(), IVec2(512, 256));
    // The ground reads a copy that is never drawn into, so that reading it does not wait for the frame's drawing.
    EXPECT_TRUE(std::dynamic_pointer_cast<PaintedTexture>(ShaderGlobals().GetTexture("_ProjectionShadowMap")));
    roof->DestroyNow();
    EXPECT_THAT(Shown(display->DrawFrame(), 101, -101), IsColor(lit));
}

// Only the pixels of this and the last frame's casters are cleared, so a caster that moves, leaves the sun's view and
// comes back must leave no shadow behind.
TEST_F(TerrainPicture, AMovingCasterLeavesNoShadowWhereItWas) {
    SceneObject* roof = MakeRoof();
    const Image before = display->DrawFrame();
    const Color32 litHere = Shown(before, 101, -101), litThere = Shown(before, 81, -101);
    World().AddShadowcaster(roof);
    display->DrawFrame();

    roof->SetPosition({75, 8, -105});
    const Image moved = display->DrawFrame();
    EXPECT_THAT(Shown(moved, 101, -101), IsColor(litHere));
    EXPECT_LT(Shown(moved, 81, -101).g, litThere.g * 0.8);
    // Beyond the sun's view, then back where it started; it casts again once the camera has seen it there.
    roof->SetPosition({400, 8, -400});
    EXPECT_THAT(Shown(display->DrawFrame(), 81, -101), IsColor(litThere));
    roof->SetPosition({95, 8, -105});
    display->DrawFrame();
    const Image back = display->DrawFrame();
    EXPECT_THAT(Shown(back, 81, -101), IsColor(litThere));
    EXPECT_LT(Shown(back, 101, -101).g, litHere.g * 0.8);
}

// Frames that draw nothing leave the map as it was last drawn, so what it must clear next is where the casters were
// then, not where they went in between.
TEST_F(TerrainPicture, ACasterThatMovesWhileNothingIsDrawnLeavesNoShadowWhereItWasLastDrawn) {
    SceneObject* roof = MakeRoof();
    const Color32 litHere = Shown(display->DrawFrame(), 101, -101);
    World().AddShadowcaster(roof);
    EXPECT_LT(Shown(display->DrawFrame(), 101, -101).g, litHere.g * 0.8);

    Graphics::SetDrawing(false);
    roof->SetPosition({85, 8, -105});
    RunFrames(2);
    roof->SetPosition({75, 8, -105});
    RunFrames();
    Graphics::SetDrawing(true);
    EXPECT_THAT(Shown(display->DrawFrame(), 101, -101), IsColor(litHere));
}

// Two figures of two pictures each: the sun's map draws the pictures of one texture together.
TEST_F(TerrainPicture, CastersThatShareTexturesShareTheirShadowDraws) {
    OpenRevealed();
    Build();
    const std::shared_ptr<Texture> textures[] = {std::make_shared<Texture>(Image(4, 4, Color32{255, 255, 255})),
                                                 std::make_shared<Texture>(Image(4, 4, Color32{0, 0, 0}))};
    std::vector<SceneObject*> figures;
    for (const float x : {95.0f, 105.0f}) {
        SceneObject* figure = figures.emplace_back(Make("{rotation: [45, 0, 0], scale: 50}"));
        figure->SetPosition({x, 2, -105});
        for (const auto& texture : textures) {
            Make("SpriteRenderer: {}", figure)
                ->GetComponent<SpriteRenderer>()
                ->SetSprite(std::make_shared<Sprite>(texture));
        }
    }
    const int64_t withoutShadows = DrawsOfAFrame();
    for (SceneObject* figure : figures) World().AddShadowcaster(figure);
    // The ground's tiles that the shadows reach are drawn apart from the rest.
    EXPECT_EQ(DrawsOfAFrame(), withoutShadows + 2 + 1);
}

TEST_F(TerrainPicture, EnteringTheMapAgainAndAgainLeavesNothingBehind) {
    const auto visit = [&] {
        OpenRevealed();
        World().AddDiscover(1);
        RunFrames(13);
        // A pan that moves the window, and the fog drawn again when it comes back.
        for (float z = -100; z < -80; z += 2) {
            LookAt(100, z);
            RunFrames();
        }
        World().SetCheat(false);
        RunFrames(2);
        // The map is left while chunks ahead of a pan wait in scratch cells of their own.
        for (float x = 100; x < 110; x += 2) {
            LookAt(x, -82);
            RunFrames();
        }
        EXPECT_GT(Parts().paintMap.PaintedAhead(), 0u);
        scene->DestroyNow();
        RunFrames();
        RenderTarget::TrimTemporaries(true);
        return GpuObject::LiveCount();
    };
    const int afterOne = visit();
    for (int count = 0; count < 19; ++count) visit();
    EXPECT_EQ(visit(), afterOne);
}

TEST_F(TerrainPicture, TheOptionalPassesDraw) {
    OpenRevealed();
    TerrainParts& parts = Parts();
    parts.oceanNormals.InitPaintOceanDrawer(16);
    parts.oceanNormals.UpdateOceanPosition({100, 0, -100});
    parts.oceanNormals.UpdateOceanNormal_2(0);
    EXPECT_GT(parts.oceanNormals.Target(1)->ReadPixels().At(8, 8).b, 200);
    EXPECT_EQ(parts.oceanNormals.Target(0)->ReadPixels().At(8, 8).b, 0);

    parts.boundary.mBoundaryMesh = Mesh::Quad();
    parts.boundary.mMaxChunkY = 5;
    RunFrames();
    const int plain = Graphics::Stats().submissions;
    for (const auto& [row, z, strips] : {std::tuple(-3, -50.0f, 1), {2, -200.0f, 0}, {9, -350.0f, 1}}) {
        EXPECT_EQ(Vec3(parts.boundary.CalcCenterTRS({0, row})[3]), Vec3(100, 0, z));
        parts.boundary.RenderBoundary();
        RunFrames();
        EXPECT_EQ(Graphics::Stats().submissions, plain + strips);
    }

    const size_t renderers = Renderer::Active().size();
    parts.stretchScreen.CreateStretchScreen();
    parts.stretchScreen.CreateStretchScreen();
    const Mat4 identity(1);
    Graphics::Submit(parts.fade.MapMesh(), {&identity, 1}, parts.materials.Map());
    parts.window.Maker()->Preparation(1, 1);
    parts.window.Maker()->PreparationBeforeOutline();
    parts.window.Maker()->Renderer();
    RunFrames();
    EXPECT_EQ(Renderer::Active().size(), renderers + 1);
}

}  // namespace
