/*
 * Checks the MessagePack form of level records by encoding levels built in memory, decoding
 * hand-written bytes and comparing the two. SmallLevel supplies the level that the round trip and
 * the mutation run share. Decode throws on damage, while Load reads a resource by its name without
 * extension and turns damage into a logged error and a null result.
 */
#include "data/data_system.hpp"
#include "data/rows/map_rows.hpp"
#include "engine/base/random.hpp"
#include "engine/io/records.hpp"
#include "support/engine_test.hpp"
#include "terrain/level/level_records.hpp"

namespace Testing {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using LevelFiles = EngineTest;

MP_WorldData SmallLevel() {
    MP_WorldData level{.WorldWidth = 8, .WorldHeight = 8};
    level.HexMap.assign(8, std::vector<MP_HexData>(4, {1, 43, 60}));
    level.ChunkTable[{0, 0}] = {{{{{0, 0}, {2, 0}}}}};
    // Added after {0, 0} though it sorts before it, so a load that reordered the chunks would
    // change the re-encoded bytes.
    level.ChunkTable[{-1, 0}] = {{{{{0, 0}}}}};
    return level;
}

TEST_F(LevelFiles, HaveTheirFixedBytes) {
    MP_WorldData level{.HexMap = {{{1, 43, 60}}}};
    level.ChunkTable[{3, -2}] = {};
    // Five fields: a map of one chunk keyed 3, -2 (0xFE), one row with one hex 1, 43, 60, and
    // three zeros. The s suffix keeps those zeros, at which a plain literal would end.
    EXPECT_EQ(LevelFile::Encode(&level), "\x95\x81\x92\x03\xFE\x91\x90\x91\x91\x93\x01\x2B\x3C\0\0\0"s);
    EXPECT_EQ(LevelFile::Encode<MP_WorldData>(nullptr), "\xC0");
    EXPECT_FALSE(LevelFile::Decode<MP_WorldData>("\xC0", "nil"));
}

TEST_F(LevelFiles, LoadTheSamePlainOrPackedAndKeepTheirOrder) {
    const MP_WorldData level = SmallLevel();
    const std::string plain = LevelFile::Encode(&level);
    WriteResource("Terrain/Level/packed.bytes", Engine::PackRecord(plain));
    const auto loaded = LevelFile::Load<MP_WorldData>("Terrain/Level/packed");
    EXPECT_EQ(LevelFile::Encode(loaded.get()), plain);
    EXPECT_EQ(loaded->Find(7, 7)->AttributeID(), 5);
    EXPECT_FALSE(LevelFile::Load<MP_WorldData>("Terrain/Level/none"));

    MP_DecalDataList decals;
    decals.ChunkTable[{1, 1}] = {{7, 2, {1, 2, 3}, Engine::Quat(), {4, 5, 6}}};
    EXPECT_EQ(LevelFile::Decode<MP_DecalDataList>(LevelFile::Encode(&decals), "")->ChunkTable.at({1, 1})[0].Scale.z, 6);
    MP_HeightMap heights{2, 1};
    heights.ChunkTable[{0, 0}] = {9, 200};
    EXPECT_EQ(LevelFile::Decode<MP_HeightMap>(LevelFile::Encode(&heights), "")->ChunkTable, heights.ChunkTable);
}

TEST_F(LevelFiles, TolerateShortAndLongRecordsButNoDamage) {
    // Only two of the five fields are present, the first nil. The hex of two values gets 0 for its
    // third, and the hex of four drops its last.
    const auto level = LevelFile::Decode<MP_WorldData>("\x92\xC0\x91\x92\x92\x01\x02\x94\x01\x02\x03\x04", "");
    EXPECT_THAT(level->HexMap.at(0), testing::ElementsAre(MP_HexData{1, 2, 0}, MP_HexData{1, 2, 3}));
    // Dividing -9 by 8 and rounding down gives -2, where truncation would give -1; 43 gives 5
    // likewise.
    EXPECT_EQ((MP_HexData{0, -9}.AttributeID()), -2);
    EXPECT_THAT(LevelFile::Decode<MP_ModelData>("\x91\x81\x92\x01\x01\xC0", "")->ChunkTable.at({1, 1}),
                testing::IsEmpty());

    // These strings are built from plain literals, so a case cannot contain a zero byte.
    const std::pair<std::string, const char*> cases[] = {
        {"\x92\xC0\x91\x91\xC0", "typecode is null, struct not supported"},
        {"\x92\xC0\x91\x91\x93\x01\x02\xCD\xFF\xFF", "bad"},  // a rotation beyond 16 bits
        {"\x91\x82\x92\x01\x01\x90\x92\x01\x01\x90", "twice"},
        {"\x92\xC0\xDD\x7F\xFF\xFF\xFF", "bad"},          // a count that the bytes cannot yield
        {"\xC7\x06\x63\xD2\xFF\xFF\xFF\xFF\x01", "bad"},  // an envelope of negative length
        {"\xD4\x62\x01", "bad"},
    };
    for (const auto& [bytes, problem] : cases) {
        WriteResource("bad.bytes", bytes);
        EXPECT_FALSE(LevelFile::Load<MP_WorldData>("bad"));
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr(problem)));
    }
}

TEST_F(LevelFiles, SurviveThousandsOfMutations) {
    const MP_WorldData level = SmallLevel();
    const std::string forms[] = {LevelFile::Encode(&level), Engine::PackRecord(LevelFile::Encode(&level))};
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string bytes = forms[round % 2];
        const auto anywhere = [&] { return Engine::Random::Range(0, static_cast<int>(bytes.size())); };
        for (int i = 0; i <= round % 3; ++i) bytes[anywhere()] = static_cast<char>(Engine::Random::Range(0, 256));
        // Cutting comes last because it may leave no bytes, and then there would be no index to
        // overwrite.
        if (round % 7 == 0) bytes.resize(anywhere());
        try {
            LevelFile::Decode<MP_WorldData>(bytes, "mutant");
        } catch (const Engine::DataError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 1000);
}

TEST_F(LevelFiles, ModelsNameTheirTemplates) {
    Orv::DataSystem::LoadData();
    const auto row = Orv::DataSystem::GetDatas<Orv::Data::MapModelJsonData>().at(0);
    MP_EnvObj model{{}, static_cast<int16_t>(row->ID()), MP_EnvObj::kMapModel, 3};
    EXPECT_EQ(model.GetTemplateName(), row->templateName());
    // Rotation counts steps of 60 degrees: 3 gives 180.
    EXPECT_EQ(model.Rotate(), 180);
    EXPECT_FALSE(model.CheckEnvObj());
    model.ModelType = 3;
    EXPECT_EQ(model.GetTemplateName(), "");
}

}  // namespace
}  // namespace Testing
