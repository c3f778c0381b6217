#include "core/message_system.hpp"
#include "engine/base/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "resources/res_mgr.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/small_world.hpp"
#include "terrain/borders/city_area.hpp"
#include "terrain/borders/demo_frontier.hpp"
#include "terrain/layers/plant_batch.hpp"
#include "terrain/layers/vegetation_in_chunk.hpp"
#include "terrain_fixture.hpp"

namespace {

using Engine::Vec3;
using Orv::MessageSystem;
using Testing::CountPixels;
using Testing::IsColor;
using Testing::RunFrames;

// In the middle of the view, and far outside the chunk window.
constexpr Vector2i kNear{22, 12}, kFar{120, 12};
// A look at what is in sight comes at least this often.
constexpr int kFramesToRefresh = 53;

// The pixels at which two frames differ by more than `tolerance` in some colour.
int Differing(const Engine::Image& a, const Engine::Image& b, int tolerance) {
    int count = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i) {
        const Engine::Color32 p = a.Pixels()[i], q = b.Pixels()[i];
        count += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > tolerance;
    }
    return count;
}

class Plants : public Testing::TerrainTest {
protected:
    // Standing on the hex's middle, unless it is placed elsewhere.
    static std::string Record(Vector2i hex, std::string_view more = R"("Show": true)",
                              std::optional<Vec3> placed = std::nullopt) {
        const Vec3 foot = placed.value_or(HexUtility::Hex2Position(hex));
        const Vector2i chunk = ChunkUtility::PosionInChunk(foot, kWorldChunkSize);
        return fmt::format(R"({{"Hex": {{"x": {}, "y": {}}}, "Chunk": {{"x": {}.9, "y": {}}}, "Scale": 12,
            "Position": {{"x": {}, "y": 0, "z": {}}}, "UV": {{"x": 0, "y": 0, "z": 1, "w": 1}}, {}}})",
                           hex.x, hex.y, chunk.x, chunk.y, foot.x, foot.z, more);
    }

    void Grow(const std::vector<std::string>& records) {
        WriteResource("Terrain/Vegetation/test.json", fmt::format(R"({{"data": [{}]}})", fmt::join(records, ",")));
        WriteResource("Terrain/Vegetation/test.png", Engine::Image(4, 4, kRed).ToPng());
        OpenMap();
    }

    static void Explore() { World().AddSightHexes(std::array{kNear, kFar}); }

    // What the last of these frames submits with the plants, less what a frame submits without them.
    static int Batches(int frames = kFramesToRefresh) {
        RunFrames(frames);
        const int with = Engine::Graphics::Stats().submissions;
        Orv::DataSystem::SetVegetation(false);
        RunFrames();
        Orv::DataSystem::SetVegetation(true);
        return with - Engine::Graphics::Stats().submissions;
    }

    static constexpr Engine::Color32 kRed{255, 0, 0};
};

// A batch of 512 shadows and cards submits its shadows and then its cards.
TEST_F(Plants, ShowOnExploredGroundInViewInBatchesOf512) {
    std::vector<std::string> records(256, Record(kNear, R"("Show": true, "Shadow": true)"));
    records.push_back(Record(kNear, R"("Shadow": true)"));
    Grow(records);
    EXPECT_EQ(Batches(), 0);
    Explore();
    EXPECT_EQ(Batches(), 2);

    MessageSystem::SendMessage(VegetationInChunk::MESSAGE_SHOW_VEGETATION_ON_HEX, kNear);
    EXPECT_EQ(Batches(), 4);
    LookAt(100, -20);
    EXPECT_EQ(Batches(), 0);
}

// Plants that a still camera cannot see are left out of the draws, but keep their slots in the batches; they are drawn
// as soon as the camera moves, before the next look at what is in sight.
TEST_F(Plants, BehindTheCameraAreLeftOutUntilItTurnsToThem) {
    const Vec3 foot = HexUtility::Hex2Position(kNear);
    std::vector<std::string> records{Record(kNear)};
    // On the same hex, which the first record shows, but below and behind the eye.
    records.insert(records.end(), 256, Record(kNear, R"("Show": true, "Shadow": true)", foot - Vec3(0, 0, 60)));
    Grow(records);
    Explore();
    EXPECT_EQ(Batches(), 1);
    LookAt(foot.x, foot.z - 30);
    EXPECT_EQ(Batches(1), 3);
    EXPECT_EQ(Batches(1), 3);
    LookAt(foot.x, foot.z + 30);
    RunFrames(1);
    EXPECT_EQ(Batches(1), 1);
}

// Plants of many sizes all over the level, their cards tilted and long shadows turned every way, many standing just
// beyond the view's sides with their shadows or cards reaching into it: a still camera leaves out those that it cannot
// see, and its frame is the one that it draws with them all.
TEST_F(Plants, LeftOutByAStillCameraAreThoseThatItCannotSee) {
    OpenDisplay();
    std::vector<std::string> records;
    int i = 0;
    for (float z = -196; z < 0; z += 6) {
        for (float x = 4; x < 196; x += 6, ++i) {
            const Vec3 foot(x, 0, z);
            // Shadows to every side, the first one without.
            for (int side = 0; side < 4; ++side) {
                records.push_back(Record(HexUtility::Position2Hex(foot),
                                         fmt::format(R"("Show": true, "Scale": {}, "Shadow": {}, "ShadowLength": {},
                    "ShadowRotate": {}, "VegetationRotateX": {}, "OffsetY": {})",
                                                     2 + i % 3 * 2.5f, side != 0, 1 + i % 4, side * 90 + i % 7 * 13,
                                                     i % 3 * 30 - 30, side == 0 ? 0.8f : 0.0f),
                                         foot));
            }
        }
    }
    Grow(records);
    std::vector<Vector2i> hexes;
    for (int y = 0; y < 26; ++y) {
        for (int x = y & 1; x < 46; x += 2) hexes.push_back({x, y});
    }
    World().AddSightHexes(hexes);
    World().SetCheat(true);
    Build();
    // Near and far, and in a tall and narrow view.
    for (const auto [height, view] : {std::pair(25.0f, Engine::Rect(0, 0, 1, 1)),
                                      {45.0f, {0, 0, 1, 1}},
                                      {60.0f, {0, 0, 1, 1}},
                                      {45.0f, {0.4f, 0, 0.2f, 1}}}) {
        Engine::Camera::Main()->SetViewport(view);
        LookAt(100, -100, height);
        RunFrames(kFramesToRefresh);
        // A step too small to change what is in sight has the next frame draw them all.
        LookAt(100.01f, -100, height);
        display->DrawFrame();
        LookAt(100, -100, height);
        const int64_t before = Engine::Graphics::Stats().triangles;
        const Engine::Image all = display->DrawFrame();
        const int64_t middle = Engine::Graphics::Stats().triangles;
        const Engine::Image seen = display->DrawFrame();
        EXPECT_LT(Engine::Graphics::Stats().triangles - middle, middle - before) << height;
        EXPECT_GT(CountPixels(all, IsColor(kRed, 40)), 300) << height;
        // The ground's water and sky move on between the frames by a level or so.
        EXPECT_EQ(Differing(all, seen, 3), 0) << height;
    }
}

TEST_F(Plants, VanishUnderABuildingThatRoseOffScreen) {
    Grow({Record(kFar)});
    Explore();
    RunFrames();
    MessageSystem::SendMessage(VegetationInChunk::MESSAGE_HIDE_VEGETATION_ON_HEX, kFar);
    LookAt(HexUtility::Hex2Position(kFar).x, -100);
    EXPECT_EQ(Batches(), 0);
    MessageSystem::SendMessage(VegetationInChunk::MESSAGE_SHOW_VEGETATION_ON_HEX, kFar);
    EXPECT_EQ(Batches(), 1);
}

// A frame draws the plants that the latest one drew only while nothing that chooses them has changed: the hexes of a
// chunk that leaves the window go at once, and come back with it, both before the next look at what is in sight.
TEST_F(Plants, GoWithTheirChunkAndComeBackWithIt) {
    Grow({Record(kNear)});
    Explore();
    EXPECT_EQ(Batches(), 1);
    EXPECT_EQ(Batches(1), 1);
    LookAt(HexUtility::Hex2Position(kFar).x, -100);
    EXPECT_EQ(Batches(1), 0);
    LookAt(100, -100);
    EXPECT_EQ(Batches(1), 1);
}

// Until the first chunk enters, a layer keys every plant of the level; from then on only those of the chunks that
// entered, even when the first of them has none.
TEST_F(Plants, NoneBeyondTheChunksThatEntered) {
    Grow({Record(kNear)});
    Explore();
    RunFrames(kFramesToRefresh);
    VegetationInChunk layer;
    layer.Initial("test");
    const auto submitted = [&layer] {
        RunFrames();
        const int without = Engine::Graphics::Stats().submissions;
        layer.Update();
        RunFrames();
        return Engine::Graphics::Stats().submissions - without;
    };
    for (int frame = 1; frame < kFramesToRefresh; ++frame) submitted();
    EXPECT_EQ(submitted(), 1);
    layer.Enter(ChunkUtility::PosionInChunk(HexUtility::Hex2Position(kFar), kWorldChunkSize));
    EXPECT_EQ(submitted(), 0);
    layer.Release();
}

TEST_F(Plants, SwayAndThrowAShadow) {
    OpenDisplay();
    Grow({Record(kNear,
                 R"("Show": true, "DynamicMesh": true, "Shadow": true, "ShadowLength": 1, "ShadowRotate": 180)")});
    Explore();
    World().SetCheat(true);
    Build();
    const Engine::Image frame = display->DrawFrame();
    EXPECT_GT(CountPixels(frame, IsColor(kRed, 40)), 1000);
    EXPECT_LT(Shown(frame, 100, -101).g, Shown(frame, 88, -101).g - 15);

    const auto outline = [](const Engine::Image& image) {
        std::vector<bool> covered;
        for (const Engine::Color32 pixel : image.Pixels()) covered.push_back(pixel.g < 10);
        return covered;
    };
    RunFrames(20);
    EXPECT_NE(outline(display->DrawFrame()), outline(frame));
}

// The alpha of each mip level as the graphics processor samples it: levels average two by two texels, a sample mixes
// the four nearest texels, and the sheet's edges clamp.
class SampledSheet {
public:
    explicit SampledSheet(const Engine::Image& sheet) {
        Engine::IVec2 size = sheet.Size();
        std::vector<float>& base = levels_.emplace_back(size_t(size.x) * size.y);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) base[size_t(size.y - 1 - y) * size.x + x] = sheet.At(x, y).a / 255.0f;
        }
        sizes_.push_back(size);
        while (size.x > 1 || size.y > 1) {
            const Engine::IVec2 to = glm::max(size / 2, Engine::IVec2(1));
            std::vector<float> lower(size_t(to.x) * to.y);
            for (int y = 0; y < to.y; ++y) {
                for (int x = 0; x < to.x; ++x) {
                    float sum = 0;
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx)
                            sum += levels_.back()[size_t(std::min(2 * y + dy, size.y - 1)) * size.x +
                                                  std::min(2 * x + dx, size.x - 1)];
                    }
                    lower[size_t(y) * to.x + x] = sum / 4;
                }
            }
            levels_.push_back(std::move(lower));
            sizes_.push_back(size = to);
        }
    }

    float Alpha(int level, Engine::Vec2 uv) const {
        const Engine::IVec2 size = sizes_[size_t(level)];
        const Engine::Vec2 at = uv * Engine::Vec2(size) - 0.5f, low = glm::floor(at), share = at - low;
        const auto texel = [&](int x, int y) {
            return levels_[size_t(level)][size_t(std::clamp(y, 0, size.y - 1)) * size.x + std::clamp(x, 0, size.x - 1)];
        };
        const int x = int(low.x), y = int(low.y);
        return glm::mix(glm::mix(texel(x, y), texel(x + 1, y), share.x),
                        glm::mix(texel(x, y + 1), texel(x + 1, y + 1), share.x), share.y);
    }

private:
    std::vector<std::vector<float>> levels_;
    std::vector<Engine::IVec2> sizes_;
};

bool Holds(const PlantOutlines::Outline& outline, Engine::Vec2 onCard) {
    constexpr float kEpsilon = 1e-5f;
    if (onCard.y < outline.lowest - kEpsilon || onCard.y > outline.highest + kEpsilon) return false;
    const int band = onCard.y < 0.5f ? 0 : 1;
    const float low = PlantOutlines::RowV(band, outline.lowest, outline.highest);
    const float high = PlantOutlines::RowV(band + 1, outline.lowest, outline.highest);
    const float share = high - low > 1e-6f ? std::clamp((onCard.y - low) / (high - low), 0.0f, 1.0f) : 0.0f;
    const Engine::Vec2 edges = glm::mix(outline.rows[band], outline.rows[band + 1], share);
    return onCard.x >= edges.x - kEpsilon && onCard.x <= edges.y + kEpsilon;
}

// Samples each picture's card densely and counts the samples that a line cuts although the alpha test passes there at
// a level the line is meant to hold, or the shadow shows some of it.
int CutSamples(const Engine::Image& sheet, const std::vector<Engine::Vec4>& pictures, int perSide) {
    PlantOutlines outlines(sheet);
    const SampledSheet sampled(sheet);
    int cut = 0;
    for (const Engine::Vec4& uv : pictures) {
        const size_t first = size_t(outlines.LineOf(uv));
        for (int j = 0; j < perSide; ++j) {
            for (int i = 0; i < perSide; ++i) {
                const Engine::Vec2 onCard((i + 0.5f) / perSide, (j + 0.5f) / perSide);
                const Engine::Vec2 at = Engine::Vec2(uv.x, uv.y) + onCard * Engine::Vec2(uv.z, uv.w);
                if (sampled.Alpha(PlantOutlines::kShadowLevel, at) > 0 && !Holds(outlines.Lines()[first], onCard))
                    ++cut;
                for (int level = 0; level < PlantOutlines::kCardLevels; ++level) {
                    if (sampled.Alpha(level, at) < PlantOutlines::kCardAlpha) continue;
                    for (int line = level; line < PlantOutlines::kCardLevels; ++line)
                        cut += !Holds(outlines.Lines()[first + 1 + size_t(line)], onCard);
                }
            }
        }
    }
    return cut;
}

// A sheet of four pictures, 32 texels square: a soft round crown, a thin stick, a bush cut off by its cell's right
// side, and nothing.
Engine::Image PlantSheet() {
    Engine::Image sheet(64, 64, {0, 0, 0, 0});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float crown = glm::length(Engine::Vec2(x - 16, y - 44));
            if (x < 32 && y >= 32 && crown < 11)
                sheet.At(x, y) = {40, 160, 60, uint8_t(std::min(255.0f, (11 - crown) * 90))};
            if (x >= 46 && x < 49 && y >= 36) sheet.At(x, y) = {120, 80, 40, 255};
            if (x >= 20 && x < 32 && y >= 18 && y < 30) sheet.At(x, y) = {30, 120, 40, 255};
        }
    }
    return sheet;
}

TEST(PlantOutlines, HoldWhatEachMipLevelOfAPictureCanShowAndLittleMore) {
    PlantOutlines outlines(PlantSheet());
    const auto area = [](const PlantOutlines::Outline& outline) {
        float sum = 0;
        for (int row = 0; row + 1 < PlantOutlines::kRows; ++row) {
            const float low = PlantOutlines::RowV(row, outline.lowest, outline.highest);
            const float high = PlantOutlines::RowV(row + 1, outline.lowest, outline.highest);
            const Engine::Vec2 a = outline.rows[row], b = outline.rows[row + 1];
            sum += ((a.y - a.x) + (b.y - b.x)) / 2 * (high - low);
        }
        return sum;
    };
    const float crown = outlines.LineOf({0, 0, 0.5f, 0.5f}), stick = outlines.LineOf({0.5f, 0, 0.5f, 0.5f});
    const float bush = outlines.LineOf({0, 0.5f, 0.5f, 0.5f}), empty = outlines.LineOf({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(outlines.LineOf({0.5f, 0, 0.5f, 0.5f}), stick);
    const auto line = [&](float first, int offset) { return outlines.Lines()[size_t(first) + offset]; };

    // The crown, a disc of radius 11 texels around (16, 20) from the cell's bottom left, on its card at level 0.
    const PlantOutlines::Outline card = line(crown, 1);
    EXPECT_LE(card.lowest, 9.5f / 32);
    EXPECT_GE(card.highest, 30.5f / 32);
    EXPECT_LT(area(card), 0.55f);
    for (int row = 0; row < PlantOutlines::kRows; ++row) {
        const float v = PlantOutlines::RowV(row, card.lowest, card.highest);
        if (v * 32 < 12 || v * 32 > 28) continue;
        EXPECT_LE(card.rows[row].x, 6.5f / 32) << row;
        EXPECT_GE(card.rows[row].y, 25.5f / 32) << row;
    }
    EXPECT_FLOAT_EQ(PlantOutlines::RowV(PlantOutlines::kRows / 2, card.lowest, card.highest), 0.5f);
    // Coarser levels and the soft shadow reach further; the last line is the whole card.
    EXPECT_GT(area(line(crown, PlantOutlines::kCardLevels)), area(card));
    EXPECT_GT(area(line(crown, 0)), area(card));
    EXPECT_FLOAT_EQ(area(line(crown, PlantOutlines::kLinesPerPicture - 1)), 1);

    EXPECT_LT(area(line(stick, 1)), 0.3f);
    // The bush's right side is cut by its cell, and the pictures beyond it bleed in at coarse levels.
    EXPECT_FLOAT_EQ(line(bush, 1).rows[PlantOutlines::kRows / 2].y, 1);
    // Only the bush's edge texels reach into the empty cell.
    EXPECT_LT(area(line(empty, 1)), 0.02f);
    EXPECT_GT(area(line(empty, PlantOutlines::kCardLevels)), 0);

    const std::shared_ptr<Engine::Texture> table = outlines.Table();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Size(), Engine::IVec2(PlantOutlines::kRows + 1, 4 * PlantOutlines::kLinesPerPicture));
}

// A pine narrows to its tip: the edges between the rows follow its slopes, and hold all of it.
TEST(PlantOutlines, FollowTheSlopesOfAPictureAndHoldAllOfIt) {
    Engine::Image sheet(32, 32, {0, 0, 0, 0});
    const auto inPine = [](float u, float v) { return v > 0.05f && v < 0.95f && std::abs(u - 0.5f) < 0.45f * (1 - v); };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (inPine((x + 0.5f) / 32, 1 - (y + 0.5f) / 32)) sheet.At(x, y) = {30, 120, 40, 255};
        }
    }
    PlantOutlines outlines(sheet);
    const float first = outlines.LineOf({0, 0, 1, 1});
    for (int level = 0; level < 3; ++level) {
        const PlantOutlines::Outline& card = outlines.Lines()[size_t(first) + 1 + level];
        const auto width = [&](int row) { return card.rows[row].y - card.rows[row].x; };
        // Coarser levels blur the tip.
        if (level < 2) EXPECT_LT(width(2), width(0) / 3) << level;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float u = (x + 0.5f) / 32, v = 1 - (y + 0.5f) / 32;
                if (!inPine(u, v)) continue;
                const int band = v < 0.5f ? 0 : 1;
                const float low = PlantOutlines::RowV(band, card.lowest, card.highest);
                const float high = PlantOutlines::RowV(band + 1, card.lowest, card.highest);
                const Engine::Vec2 edges = glm::mix(card.rows[band], card.rows[band + 1], (v - low) / (high - low));
                EXPECT_TRUE(u >= edges.x && u <= edges.y) << level << ": " << x << ", " << y;
            }
        }
    }
}

// Pictures of every shape: tapering, floating above the bend or below it, touching their cell's sides, soft or hard,
// wide or narrow cells. No line may cut a sample that its levels can show.
TEST(PlantOutlines, NeverCutWhatAnyLevelCanShow) {
    const std::vector<Engine::Vec4> cells{
        {0, 0, 0.5f, 0.5f},  {0.5f, 0, 0.25f, 0.5f},  {0.75f, 0, 0.25f, 0.25f},  {0.75f, 0.25f, 0.25f, 0.25f},
        {0, 0.5f, 1, 0.25f}, {0, 0.75f, 0.5f, 0.25f}, {0.5f, 0.75f, 0.5f, 0.25f}};
    Engine::Random::Seed(7);
    for (int round = 0; round < 8; ++round) {
        Engine::Image sheet(64, 64);
        for (const Engine::Vec4& cell : cells) {
            // A few shapes, each a triangle standing on its base or on its tip, or a disc.
            for (int shape = Engine::Random::RangeInclusive(1, 3); shape > 0; --shape) {
                const int kind = Engine::Random::Range(0, 3);
                const Engine::Vec2 middle(Engine::Random::Range(0.0f, 1.0f), Engine::Random::Range(0.0f, 1.0f));
                const Engine::Vec2 half(Engine::Random::Range(0.05f, 0.6f), Engine::Random::Range(0.05f, 0.6f));
                const float hard = Engine::Random::Range(0.2f, 1.0f);
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 64; ++x) {
                        const Engine::Vec2 onCard =
                            ((Engine::Vec2(x + 0.5f, 63.5f - y) / 64.0f) - Engine::Vec2(cell.x, cell.y)) /
                            Engine::Vec2(cell.z, cell.w);
                        if (onCard.x < 0 || onCard.y < 0 || onCard.x > 1 || onCard.y > 1) continue;
                        const Engine::Vec2 d = (onCard - middle) / half;
                        const float up = kind == 1 ? 1 - d.y : 1 + d.y;
                        const float inside =
                            kind == 2 ? 1 - glm::length(d) : std::min(1 - std::abs(d.y), up / 2 - std::abs(d.x));
                        if (inside <= 0) continue;
                        uint8_t& alpha = sheet.At(x, y).a;
                        alpha = std::max(alpha, uint8_t(255 * std::min(1.0f, inside / (1.05f - hard))));
                    }
                }
            }
        }
        EXPECT_EQ(CutSamples(sheet, cells, 160), 0) << round;
    }
}

TEST(PlantOutlines, ASheetWhoseSidesAreNotPowersOfTwoDrawsWholeCards) {
    PlantOutlines outlines(Engine::Image(48, 64));
    const PlantOutlines::Outline card = outlines.Lines()[size_t(outlines.LineOf({0, 0, 0.5f, 0.5f})) + 1];
    EXPECT_EQ(card.lowest, 0);
    EXPECT_EQ(card.highest, 1);
    EXPECT_THAT(card.rows, testing::Each(Engine::Vec2(0, 1)));
}

// Large and small, near and far, with shadows and without: the pixels left out by the outlines are those that whole
// cards leave untouched. The plants stand still, as the two frames are drawn at different times.
TEST_F(Plants, DrawOnlyWithinTheirOutlinesAndLookAsOnWholeCards) {
    OpenDisplay();
    OpenMap();
    World().SetCheat(true);
    Build();
    const Engine::Image sheet = PlantSheet();
    const std::shared_ptr<Engine::Material> material =
        ResMgr::LoadAsset<Engine::Material>("Vegetation/Vegetation")->Clone();
    material->SetTexture("_MainTex", std::make_shared<Engine::Texture>(sheet, Engine::TextureOptions{.mipmaps = true}));
    std::vector<VegetationJsonData::Vegetation> plants;
    for (int i = 0; i < 24; ++i) {
        // Cards that cross one another would meet along a line that moves with the last bit of their depth.
        plants.push_back({.Position = {86 + float(i % 6) * 6, 0, -110 + float(i / 6) * 9},
                          .Scale = 1.5f + float(i % 5) * 1.7f,
                          .Shadow = i % 3 != 0,
                          .ShadowLength = 0.8f,
                          .UV = {float(i % 2) * 0.5f, float(i / 2 % 2) * 0.5f, 0.5f, 0.5f},
                          .ShadowRotate = float(i) * 25,
                          .VegetationRotateX = 45});
    }
    // The plants are handed over while the camera stands at one height, and drawn after it has moved to another.
    const auto draw = [&](std::optional<PlantOutlines> outlines, float filled, float drawn) {
        LookAt(100, -100, filled);
        if (outlines) {
            PlantBatch batch(material, std::move(*outlines));
            for (const auto& plant : plants) batch.Add(plant);
            batch.Flush();
        }
        LookAt(100, -100, drawn);
        return display->DrawFrame();
    };
    // Near, so far that the pictures shrink by several mip levels, and drawn far after being handed over near, as
    // when the camera zooms out between the plants' update and the frame's drawing.
    for (const auto [filled, drawn] : {std::pair(20.0f, 20.0f), {64.0f, 64.0f}, {20.0f, 100.0f}}) {
        const Engine::Image bare = draw(std::nullopt, filled, drawn);
        const Engine::Image whole = draw(PlantOutlines(Engine::Image()), filled, drawn);
        const Engine::Image outlined = draw(PlantOutlines(sheet), filled, drawn);
        EXPECT_GT(Differing(bare, whole, 3), 300) << filled << " " << drawn;
        EXPECT_LE(Differing(whole, outlined, 3), 2) << filled << " " << drawn;
    }
    // In a view a quarter as wide and as high as the window, the pictures shrink by two more levels.
    Engine::Camera::Main()->SetViewport({0.375f, 0.375f, 0.25f, 0.25f});
    const Engine::Image bare = draw(std::nullopt, 40, 40);
    const Engine::Image whole = draw(PlantOutlines(Engine::Image()), 40, 40);
    EXPECT_GT(Differing(bare, whole, 3), 100);
    EXPECT_LE(Differing(whole, draw(PlantOutlines(sheet), 40, 40), 3), 2);
}

// Each value of a record reaches the part of the drawing that it is meant for, and that part alone: the card's
// brightness, the shadow's depth, and the sway, which moves a card's top by a fraction of a unit.
TEST_F(Plants, TakeBrightnessShadowAndSwayFromTheirOwnRecord) {
    OpenDisplay();
    OpenMap();
    World().SetCheat(true);
    Build();
    const std::shared_ptr<Engine::Material> material =
        ResMgr::LoadAsset<Engine::Material>("Vegetation/Vegetation")->Clone();
    material->SetTexture("_MainTex",
                         std::make_shared<Engine::Texture>(Engine::Image(4, 4, kRed), Engine::TextureOptions{}));
    struct Drawn {
        int cardRed, shadowDepth, swayed;
    };
    const auto draw = [&](float colorValue, float shadowAlpha, bool dynamic) {
        const VegetationJsonData::Vegetation plant{.Position = HexUtility::Hex2Position(kNear),
                                                   .Scale = 12,
                                                   .DynamicMesh = dynamic,
                                                   .Shadow = true,
                                                   .ShadowLength = 1,
                                                   .UV = {0, 0, 1, 1},
                                                   .ShadowRotate = 180,
                                                   .ShadowAlpha = shadowAlpha,
                                                   .ColorValue = colorValue};
        const auto frame = [&](bool withPlant) {
            PlantBatch batch(material);
            if (withPlant) batch.Add(plant);
            batch.Flush();
            return display->DrawFrame();
        };
        const Engine::Image bare = frame(false), first = frame(true);
        RunFrames(20);
        const Engine::Image later = frame(true);
        std::vector<int> reds;
        int swayed = 0;
        for (size_t i = 0; i < first.Pixels().size(); ++i) {
            const Engine::Color32 p = first.Pixels()[i];
            if (p.g < 10 && p.b < 10 && p.r > 20) reds.push_back(p.r);
            swayed += (p.g < 10) != (later.Pixels()[i].g < 10);
        }
        std::ranges::sort(reds);
        return Drawn{reds.empty() ? 0 : reds[reds.size() / 2], Shown(bare, 100, -101).g - Shown(first, 100, -101).g,
                     swayed};
    };
    const Drawn plain = draw(1, 0.5f, true);
    EXPECT_GT(plain.cardRed, 215);
    EXPECT_GT(plain.shadowDepth, 15);
    EXPECT_GT(plain.swayed, 0);
    EXPECT_LT(plain.swayed, 60);

    const Drawn dim = draw(0.5f, 0.5f, true);
    EXPECT_NEAR(dim.cardRed, plain.cardRed / 2, 12);
    EXPECT_NEAR(dim.shadowDepth, plain.shadowDepth, 2);

    const Drawn noShadow = draw(1, 0, true), deepShadow = draw(1, 1, true);
    EXPECT_LE(std::abs(noShadow.shadowDepth), 1);
    EXPECT_GT(deepShadow.shadowDepth, plain.shadowDepth * 3 / 2);
    EXPECT_NEAR(deepShadow.cardRed, plain.cardRed, 3);

    EXPECT_EQ(draw(1, 0.5f, false).swayed, 0);
}

TEST_F(Plants, ADamagedFileIsNamedAndTheMapOpensWithoutThem) {
    Grow({R"({"Scale": "tall"})"});
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Terrain/Vegetation/test")));
    EXPECT_EQ(Batches(), 0);
}

using CityBorders = Testing::TerrainTest;

TEST_F(CityBorders, LieOnTheGroundInTwoColours) {
    WriteResource("Small.yaml", "{WorldTexSize: 512, ChunkTexSize: 128}");
    OpenDisplay();
    OpenMap();
    World().SetCheat(true);
    LookAt(100, -95, 12);
    DemoFrontier::Instance()->AddFrontier({kNear}, {1, 0, 0}, {0, 0, 1});
    Build();

    const Engine::Image frame = display->DrawFrame();
    const Vec3 centre = HexUtility::Hex2Position(kNear);
    EXPECT_THAT(Shown(frame, centre.x + 3.68f, centre.z), IsColor({255, 0, 0}, 70));
    EXPECT_THAT(Shown(frame, centre.x + 3.95f, centre.z), IsColor({0, 0, 255}, 70));
    EXPECT_GT(Shown(frame, centre.x, centre.z).g, 120);
}

TEST_F(CityBorders, ChangeColourWhenACastleIsTaken) {
    using Testing::SmallWorld;
    SmallWorld world;
    world.Start();
    const Orv::UnitPtr castle = SmallWorld::AddCastle(SmallWorld::kEnemy, 10, 10);
    WriteResource("Terrain/CityArea/test.json", R"({"data": [{"id": 7, "poses": [{"x": 10, "y": 10}]}]})");
    OpenMap();
    agent->Object().AddComponent<CityArea>()->Initialize("test");
    const auto colours = [] {
        Engine::CommandBuffer commands;
        DemoFrontier::Instance()->OnDraw(&commands);
        std::vector<Engine::Color> inside;
        for (const auto& step : commands.Steps()) {
            inside.push_back(std::get<Engine::CommandBuffer::MeshStep>(step).material.GetColor("_Color2"));
        }
        return inside;
    };
    Orv::Data::Database().RefreshAllCityForceColor();
    const std::vector<Engine::Color> before = colours();
    ASSERT_THAT(before, testing::SizeIs(1));

    Orv::Data::Database().OccupyStronghold(castle->uid(), SmallWorld::kPlayer);
    EXPECT_THAT(colours(), testing::ElementsAre(testing::Ne(before[0])));
}

}  // namespace
