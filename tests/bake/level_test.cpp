/*
 * Checks level data from two sides. LevelDescription reads small text maps against a legend built
 * from scratch sources and asks the resulting Landscape about walkable points, cities and
 * mistakes. Island compares the game's own world files with each other, then puts unreachable
 * places into tables for the lint to find. Hexes in the text maps have doubled columns: letter c
 * of row r, both from 0, is hex 2c + r % 2, r, so x and y are both even or both odd.
 */
#include "bake/level/landscape.hpp"
#include "bake/lint/places.hpp"
#include "bake_fixture.hpp"
#include "engine/navigation/navigation.hpp"
#include "terrain/borders/city_area.hpp"
#include "terrain/layers/vegetation_data.hpp"
#include "terrain/level/json_file.hpp"
#include "terrain/level/level_records.hpp"
#include "world/hex/chunk_utility.hpp"
#include "world/hex/hex_utility.hpp"

namespace {

using Bake::Level::Landscape;
using Engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;

// The last letter of a row is sea, which puts the sea at x 30 in even rows and at 31 in odd ones.
constexpr char kValley[] = R"(
map: |
  . . . . . . . . . . . . . . . ~
   . . . . . . . . . . . . . . . ~
  . . . . . . . . . . . . . . . ~
   . . . . . . . . . . . . . . . ~
  . . . . . . . . . . . . . . . ~
   . . . . . . . . . . . . . . . ~
  . . . . . . . . . . . . . . . ~
   . . . . . . . . . . . . . . . ~
)";

class LevelDescription : public Testing::BakeTest {
protected:
    LevelDescription() {
        Source("Sources/Legend.yaml", R"(letters: {".": {terrain: 1}, "~": {terrain: 12, water: sea}})");
        Source("Json/terrain_data.json", R"({"data": [{"id": 1, "block": 1}, {"id": 12, "block": 0}]})");
        Source("Json/mapmodel_data.json", R"({"data": [{"id": 1, "prefab": "rock"}, {"id": 9, "prefab": "bridge"}]})");
        // The legend can be built only after its sources are written, hence the optional. Content
        // and job end with the constructor, so the legend must not refer to them later.
        const Bake::Content content(options_.content);
        const Bake::Job job{.inputs = Bake::Level::Legend::Inputs()};
        legend_.emplace(Bake::JobContext(content, job));
    }

    Landscape Read(const std::string& text) const { return {Engine::DataNode::ParseYaml(text, "valley"), *legend_}; }

    std::optional<Bake::Level::Legend> legend_;
};

TEST_F(LevelDescription, ARiverBarsTheWayExceptAtItsBridgeAndPartsTheCities) {
    const Landscape land = Read(std::string(kValley) + R"(
rivers: [[[12, 0], [13, 7]]]
bridges: [{model: bridge, at: [14, 2], direction: 3}]
landmarks: [{model: rock, at: [28, 0]}]
cities: [{id: 1, castle: [7, 3]}, {id: 2, castle: [23, 3]}])");
    // Halfway between two neighbours' centres lies a point on their shared edge, where the river
    // runs.
    const auto between = [](Vector2i a, Vector2i b) {
        return (HexUtility::Hex2Position(a) + HexUtility::Hex2Position(b)) / 2.0f;
    };
    EXPECT_TRUE(land.IsWalkable(between({12, 2}, {14, 2})));
    EXPECT_FALSE(land.IsWalkable(between({12, 4}, {14, 4})));
    for (const Bake::Level::Cell& cell : land.Cells()) {
        // The river closes no centre; just the sea, from x 30, and the rock on 28, 0 do.
        const bool open = cell.hex.x < 30 && cell.hex != Vector2i{28, 0};
        EXPECT_EQ(land.IsWalkable(cell.center), open) << cell.hex.ToString();
    }
    EXPECT_EQ(land.Find({12, 4})->city, 1);
    // Hex 14, 4 is 7 columns from the first castle and 9 from the second. The bridge does not
    // carry the first city across.
    EXPECT_EQ(land.Find({14, 4})->city, 2) << "nearer to the first castle, but over the river";
    EXPECT_EQ(land.Find({30, 4})->city, 0);
}

TEST_F(LevelDescription, MistakesAreNamed) {
    const std::string valley = kValley;
    // A landmark at 3, 4 fails because an even row has no odd x. The castle at 25, 3 fails because
    // the sea at 30, 2 is three steps away; the one at 23, 3 in the test above is four steps from
    // the sea and passes.
    const std::pair<std::string, const char*> cases[] = {
        {"map: |\n  . .\n   . x\n", "hex 3,1 is not in the legend"},
        {"map: |\n  . .\n   .\n", "row 1"},
        {valley + "landmarks: [{model: rock, at: [3, 4]}]", "no hex"},
        {valley + "landmarks: [{model: tower, at: [4, 4]}]", "tower is not in"},
        {valley + "bridges: [{model: bridge, at: [4, 4]}]", "no river"},
        {valley + "cities: [{id: 1, castle: [25, 3]}]", "hex 30,2 is near the castle"},
    };
    for (const auto& [text, problem] : cases) {
        EXPECT_THAT([&] { Read(text); }, testing::ThrowsMessage<Engine::DataError>(HasSubstr(problem)));
    }
}

using Island = Testing::EngineTest;

TEST_F(Island, ItsFilesAgreeWithEachOther) {
    const auto level = LevelFile::Load<MP_WorldData>("Terrain/Level/world");
    ASSERT_TRUE(level);
    const auto cities = LevelFile::LoadJson<CityAreaData>("Terrain/CityArea/world");
    ASSERT_EQ(cities->data.size(), 10u);
    for (const CityAreaData::Data& city : cities->data) {
        for (const CityAreaData::Pos& hex : city.poses) ASSERT_EQ(level->Find(hex.x, hex.y)->Area, city.id);
    }

    const auto plants = LevelFile::LoadJson<VegetationJsonData>("Terrain/Vegetation/world");
    ASSERT_GT(plants->data.size(), 1000u);
    for (const VegetationJsonData::Vegetation& plant : plants->data) {
        const Vector2i hex{int(plant.Hex.x), int(plant.Hex.y)}, chunk{int(plant.Chunk.x), int(plant.Chunk.y)};
        ASSERT_LT(glm::distance(plant.Position, HexUtility::Hex2Position(hex)), kWorldHexSize + 0.01f);
        // A chunk's position is its middle, so a plant may lie up to half a chunk away along x and
        // z; height does not count. The extra 0.01 allows for rounding.
        const Vec3 inChunk = glm::abs(plant.Position - ChunkUtility::GetChunkPosition(chunk, kWorldChunkSize));
        ASSERT_LT(std::max(inChunk.x, inChunk.z), kWorldChunkSize / 2 + 0.01f);
        ASSERT_TRUE(plant.Show && plant.Scale > 0 && plant.UV.z > 0);
    }
}

TEST_F(Island, TheLintFindsPlacesThatNoArmyCanReach) {
    WriteResource("Json/trigger_data.json", R"({"data": [
        {"id": 1, "postion": "32,12"},
        {"id": 2, "postion": "2,2"},
        {"id": 3, "postion": "53,55"}]})");
    WriteResource("Json/event_action.json", R"({"data": [
        {"id": 1, "action_type": 16},
        {"id": 2, "action_type": 18, "postion": "0,0"}]})");
    WriteResource("Config/Map01_object.csv", "kind,monster,x,y,radius\n1,2001,23,33,2");
    // Trigger 1 at 32,12 is reachable and action 1 names no place, so neither is reported. Hex
    // 53,55 could be stood on but is cut off, which is a finding of another kind.
    Bake::Findings findings;
    Bake::CheckPlaces(findings);
    EXPECT_THAT(findings.List(),
                ElementsAre(HasSubstr(":3: nothing can stand on hex 2,2"), HasSubstr(":4: no way leads to hex 53,55"),
                            HasSubstr("event_action.json:3: nothing can stand on hex 0,0"),
                            HasSubstr(":2: nothing can stand on hex 23,33")));
}

}  // namespace
