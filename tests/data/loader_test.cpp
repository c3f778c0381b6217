/*
 * Loads the game's JSON tables, the map's CSV and a tree layout through their own loaders, then
 * checks the lookups and the logged errors. Tests that need known rows write resource files first
 * and load afterwards, since a load reads what is mounted at that moment. Errors gather until
 * TakeErrors hands them over and empties the record, so each call covers what was logged since the
 * one before.
 */
#include "data/csv_loader.hpp"
#include "data/rows/system_rows.hpp"
#include "data/rows/text_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "data/table_files.hpp"
#include "data/tables_test.hpp"
#include "data/tech_tree_save.hpp"
#include "engine/io/resources.hpp"
#include "proto/ClientModelIDs.pb.h"

namespace {

using namespace Orv;
using namespace Orv::Data;
using namespace testing;
using Loader = Testing::TablesTest;

TEST_F(Loader, LoadsEveryTableOfTheGameInBothLanguages) {
    EXPECT_EQ(TableFiles().size(), 42u);
    EXPECT_FALSE(JsonManager::IsLoaded());
    DataSystem::LoadData();
    EXPECT_TRUE(JsonManager::IsLoaded());
    EXPECT_EQ(DataSystem::GetString(501), "Cancel");
    for (const ELanguage language : {eLGG_TChinese, eLGG_SChinese, eLGG_Unknown}) {
        // Unknown comes last and also has to give the Chinese word, not the English one from the
        // first load.
        DataSystem::SetLanguage(language);
        DataSystem::LoadData();
        EXPECT_EQ(DataSystem::GetString(501), "取消");
    }
}

TEST_F(Loader, KeepsFileOrderAndTheFirstOfTwoRowsWithOneId) {
    // The second row has no id and counts as 0, the third repeats 7 and is dropped, and the id "3"
    // in quotes is read as a number.
    LoadWith("tips_data", R"({"id":7,"name_id":1},{"name_id":2},{"id":7,"name_id":3},{"id":"3","name_id":4})");
    const auto hasString = [](int id) { return Pointee(Property(&TipsJsonData::StringID, id)); };
    EXPECT_THAT(DataSystem::GetDatas<TipsJsonData>(), ElementsAre(hasString(1), hasString(2), hasString(4)));
    EXPECT_THAT(DataSystem::GetData<TipsJsonData>(7), hasString(1));
    EXPECT_THAT(DataSystem::GetData<TipsJsonData>(0), hasString(2));
    EXPECT_EQ(DataSystem::GetData<TipsJsonData>(8), nullptr);
    // The filter leaves out the row with id 0 and keeps file order, so 7 comes before 3.
    EXPECT_THAT(DataSystem::GetData<TipsJsonData>([](const TipsJsonData& row) { return row.ID() > 0; }),
                ElementsAre(hasString(1), hasString(4)));
}

TEST_F(Loader, ADamagedTableIsReportedAndTheRestLoads) {
    // Three kinds of damage: text that breaks off, "data" that is no list, and an object without
    // "data". The first two are errors; the third is accepted as a table without rows.
    WriteResource("Json/dirty_data.json", R"({"data": [{"id": 1)");
    WriteResource("Json/hero_data.json", R"({"data": 5})");
    WriteResource("Json/title_data.json", "{}");
    // A bad row costs only itself. Rows are numbered from 1 in the messages, and the third row,
    // with id 2, still loads.
    LoadWith("tips_data", R"({"id":"x"}, 4, {"id":2})");
    EXPECT_THAT(TakeErrors(), ElementsAre("Load dirty_data Data Fail.", "Load hero_data Data Fail.",
                                          HasSubstr("Row 1 of tips_data"), HasSubstr("Row 2 of tips_data")));
    // A table that failed to load is absent, not empty, yet a filtered lookup on it still gives an
    // empty list.
    EXPECT_FALSE(DataSystem::GetDatas<DirtyJsonData>());
    EXPECT_THAT(DataSystem::GetData<DirtyJsonData>([](const DirtyJsonData&) { return true; }), IsEmpty());
    EXPECT_TRUE(DataSystem::GetDatas<TitleJsonData>());
    EXPECT_THAT(DataSystem::GetDatas<TipsJsonData>(), SizeIs(1));
    EXPECT_THAT(DataSystem::GetDatas<SoldierJsonData>(), Not(IsEmpty()));

    EXPECT_FALSE(JsonManager::Instance().LoadData<PerformanceJsonData>("no_such_table"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Load no_such_table Data Fail."));
}

TEST_F(Loader, RowsOutliveReloadsAndReleases) {
    JsonManager& loader = JsonManager::Instance();
    LoadWith("tips_data", R"({"id":1,"name_id":10})");
    const auto old = loader.GetData<TipsJsonData>(1);
    // The rows already held for this type come back, although no file has this name.
    EXPECT_EQ(loader.LoadData<TipsJsonData>("no_such_table").front(), old);

    LoadWith("tips_data", R"({"id":1,"name_id":20})");
    loader.UnloadData();
    EXPECT_EQ(loader.GetData<TipsJsonData>(1)->StringID(), 20);
    Engine::TextAsset text;
    text.bytes = R"({"data":[{"id":1,"name_id":30}]})";
    // Rows given as text replace those held for the type. Releasing them leaves no rows at all, so
    // the 20 from the file does not come back.
    loader.PremierLoadData<TipsJsonData>(text);
    EXPECT_EQ(loader.GetData<TipsJsonData>(1)->StringID(), 30);
    loader.ReleasePremierData<TipsJsonData>();
    EXPECT_EQ(loader.GetData<TipsJsonData>(1), nullptr);
    // A row pointer keeps its own row alive and unchanged through every load and release above.
    EXPECT_EQ(old->StringID(), 10);

    EXPECT_TRUE(loader.loadData<TipsJsonData>("tips_data"));
    EXPECT_THAT(LogLines(), Contains("Load tips_data Data Success. Count:1"));
    // A second loadData for a type that already has rows is refused.
    EXPECT_FALSE(loader.loadData<TipsJsonData>("tips_data"));
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_EQ(JsonManager::getResourceTextFile("tips_data"), std::nullopt);
}

TEST_F(Loader, ReadsOnlyWellFormedBornPoints) {
    WriteResource("Config/Map01_object.csv",
                  "kind,a\r\n1,501,10,20,3\r\n 1,9,9,9,9\n0,9,9,9,9\n\n1,9,9\n1,9,x,9,9\n1,502, 10,20,4,extra");
    const auto points = CsvLoader::ReadMapObjectCSV();
    EXPECT_THAT(points, ElementsAre(FieldsAre(501, Vector2i{10, 20}, 3, 2), FieldsAre(502, Vector2i{10, 20}, 4, 8)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Map01_object:6"), HasSubstr("Map01_object:7")));

    Engine::Resources::UnmountAll();
    EXPECT_THAT(CsvLoader::ReadMapObjectCSV(), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Map01_object")));
}

TEST_F(Loader, MapsACultureTreeLayout) {
    const auto layout = TechTreeSave::FromJson(
        R"({"Points":[{"Type":1,"ID":4,"Pattern":2,"x":-5,"y":6}],"Links":[{"LinkA":-1,"LinkB":3}]})");
    ASSERT_TRUE(layout);
    EXPECT_THAT(layout->Points, ElementsAre(FieldsAre(1, 4, 2, -5, 6)));
    EXPECT_THAT(layout->Links, ElementsAre(FieldsAre(-1, 3)));
    // A list instead of an object, text that breaks off and a word where a number belongs each
    // give no layout.
    for (const char* text : {"[]", "{", R"({"Points":[{"x":"left"}]})"})
        EXPECT_FALSE(TechTreeSave::FromJson(text)) << text;
}

}  // namespace
