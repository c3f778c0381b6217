/*
 * Runs the bake's checks on small hand-written tables and compares the findings by file, line and
 * opening words. CheckTableLinks follows the references described in a YAML file, while
 * CheckTableRules applies the rules for single tables. The fixture unmounts the resources first,
 * so findings can come only from what a test writes.
 */
#include "bake/lint/tables.hpp"
#include "data/tables_test.hpp"
#include "engine/io/resources.hpp"

namespace {

using namespace testing;

class TableLint : public Testing::TablesTest {
protected:
    TableLint() { Engine::Resources::UnmountAll(); }

    Bake::Findings findings_;
};

TEST_F(TableLint, FollowsTheLinkThatARowsKindChooses) {
    // The value in action_type decides which column is a link and whether there is one. Type 5 has
    // none, so its 9 goes unnoticed; type 1 links target_id, and type 4 a comma-separated list in
    // name, of which 3 is missing.
    WriteResource("Config/TableLinks.yaml",
                  "event_action: {target_id if action_type 1: hero_data, name if action_type 4: hero_data}");
    WriteTable("hero_data", R"({"id": 1}, {"id": 2})");
    WriteTable("event_action", R"({"action_type": 5, "target_id": 9},
        {"action_type": 1, "target_id": 9},
        {"action_type": 4, "name": "1,2"},
        {"action_type": 4, "name": "1,3"})");
    Bake::CheckTableLinks(findings_);
    EXPECT_THAT(findings_.List(), ElementsAre(StartsWith("Json/event_action.json:2: target_id is 9"),
                                              StartsWith("Json/event_action.json:4: name is 1,3")));
}

TEST_F(TableLint, NamesTheFileAndLineOfEveryBrokenRule) {
    WriteTable("hero_data", "{\"id\": 1},\n{\"id\": 1}");
    WriteTable("soldier_data", R"({"id": 5})");
    WriteTable("trigger_data", "{\"id\": 1, \"postion\": \"3,1\"},\n{\"id\": 2, \"postion\": \"1,2\"}");
    // The two rows differ in one number, a 6 in place of a 5, and 5 is the only soldier written
    // above.
    WriteTable("igset_data", R"({"id": 11, "data": "1|5|9|5|0|5|0|5|0"},
        {"id": 12, "data": "1|5|9|5|0|5|0|6|0"})");
    // Only tree 1 gets a layout file below, so tree 2 is the one reported.
    WriteTable("culture_tree_civ_data", "{\"id\": 1},\n{\"id\": 2}");
    WriteResource("Json/CultureTree/1.json", R"({"Links": [], "Points": [{"Type": 0, "ID": 1},
        {"Type": 1, "ID": 1}]})");
    WriteResource("Config/Map01_object.csv", "kind\n1,4,2,2,0");
    Bake::CheckTableRules(findings_);
    // The order of findings between tables is left open.
    EXPECT_THAT(findings_.List(),
                UnorderedElementsAre(StartsWith("Json/hero_data.json:2: the row needs an id"),
                                     StartsWith("Json/trigger_data.json:2: postion"),
                                     StartsWith("Json/igset_data.json:2: a squad"),
                                     StartsWith("Json/CultureTree/1.json:2: ID is 1"),
                                     StartsWith("Json/culture_tree_civ_data.json:2: the tree has no layout"),
                                     StartsWith("Config/Map01_object.csv:2: 4 is not")));
}

}  // namespace
