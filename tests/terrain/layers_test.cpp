#include "core/message_system.hpp"
#include "engine/render/command_buffer.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/small_world.hpp"
#include "terrain/borders/city_area.hpp"
#include "terrain/borders/demo_frontier.hpp"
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

class Plants : public Testing::TerrainTest {
protected:
    static std::string Record(Vector2i hex, std::string_view more = R"("Show": true)") {
        const Vec3 foot = HexUtility::Hex2Position(hex);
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

    // What the frame submits with the plants, less what it submits without them.
    static int Batches() {
        RunFrames(kFramesToRefresh);
        const int with = Engine::Graphics::Stats().submissions;
        Orv::DataSystem::SetVegetation(false);
        RunFrames();
        Orv::DataSystem::SetVegetation(true);
        return with - Engine::Graphics::Stats().submissions;
    }

    static constexpr Engine::Color32 kRed{255, 0, 0};
};

TEST_F(Plants, ShowOnExploredGroundInViewInBatchesOf512) {
    std::vector<std::string> records(256, Record(kNear, R"("Show": true, "Shadow": true)"));
    records.push_back(Record(kNear, R"("Shadow": true)"));
    Grow(records);
    EXPECT_EQ(Batches(), 0);
    Explore();
    EXPECT_EQ(Batches(), 1);

    MessageSystem::SendMessage(VegetationInChunk::MESSAGE_SHOW_VEGETATION_ON_HEX, kNear);
    EXPECT_EQ(Batches(), 2);
    LookAt(100, -20);
    EXPECT_EQ(Batches(), 0);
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
