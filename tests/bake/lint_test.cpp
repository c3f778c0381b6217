/*
 * Bakes small tables, prefabs and scenes that name things which do not exist, and checks which of
 * them the lint reports. The bake itself has to pass without an error, as Bake::Lint reads the
 * finished output folder. Config/TableLinks.yaml tells it which column points at which table or
 * resource, and a finding begins with its file and line.
 */
#include "bake/lint/lint.hpp"

#include "bake/bake_fixture.hpp"
#include "support/paths.hpp"

namespace {

using testing::StartsWith;

class Lint : public Testing::BakeTest {};

TEST_F(Lint, FindsEachThingThatIsNamedAndMissing) {
    Source("Config/TableLinks.yaml", "heroes: {'skill_?': skills.key, model: 'Prefab/{}'}\nghosts: {}");
    Source("Json/skills.json", R"({"data": [{"key": 7}]})");
    Source("Json/heroes.json", R"({"data": [
        {"skill_1": 7, "skill_2": 0, "skill_1_cost": 500, "model": "knight"},
        {"skill_1": 8},
        {"model": "knave"}]})");
    Source("Json/audio_data.json", "{\"data\": [\n{\"id\": 1, \"name\": \"Play_Nothing\", \"category\": \"SFX\"}]}");
    Source("Prefab/knight.yaml", "name: Knight");
    Source("Prefab/Flag.yaml", "name: Flag\nSpriteRenderer: {sprite: Kit/none}");
    // Field includes the faulty Flag, but the fault is reported once, for the prefab's own file.
    Source("Scenes/Field.yaml", "objects:\n  - include: Prefab/Flag\n");
    Source("Scenes/Camp.yaml", "objects:\n  - name: Tent\n    Tentpole: {}\n");
    BakeCleanly();
    EXPECT_THAT(Bake::Lint(options_.out),
                testing::UnorderedElementsAre(StartsWith("Prefab/Flag.yaml:2: "), StartsWith("Scenes/Camp.yaml:3: "),
                                              StartsWith("Json/heroes.json:3: "), StartsWith("Json/heroes.json:4: "),
                                              StartsWith("Config/TableLinks.yaml:2: "),
                                              StartsWith("Json/audio_data.json:2: ")));
}

// A stage script that names a group, a row or a text that nobody wrote stops the bake.
TEST_F(Lint, StopsAtAStageScriptThatNamesWhatDoesNotExist) {
    // The game's own links may also give findings about tables that this test leaves out, so the
    // checks below look for single places, not for the full list.
    Source("Config/TableLinks.yaml", Testing::ReadWholeFile(Testing::SourceDir() / "content/Config/TableLinks.yaml"));
    Source("Json/stage_data.json", R"({"data": [{"stage_id": 1}]})");
    Source("Json/string_data.json", R"({"data": [{"id": 11101, "words": "Onward"}]})");
    Source("Json/string_data_tc.json", R"({"data": [{"id": 11101, "words": "前進"}]})");
    Source("Json/trigger_data.json", R"({"data": [{"id": 121, "stage_id": 1}]})");
    Source("Json/event_condition.json", R"({"data": [
        {"id": 1, "stage_id": 1, "action_id": 101},
        {"id": 2, "stage_id": 1, "action_id": 102}]})");
    Source("Json/event_action.json", R"({"data": [
        {"id": 1, "stage_id": 1, "gorup_id": 101, "action_type": 10, "target_id": 121},
        {"id": 2, "stage_id": 1, "gorup_id": 101, "action_type": 10, "target_id": 122},
        {"id": 3, "stage_id": 1, "gorup_id": 101, "action_type": 4, "name": "7"}]})");
    Source("Json/conversation_data.json", R"({"data": [
        {"id": 7, "dialog": 11101, "option_dialog1": 11102}]})");
    BakeCleanly();
    const std::vector<std::string> findings = Bake::Lint(options_.out);
    for (const char* place :
         {"Json/event_condition.json:3: ", "Json/event_action.json:3: ", "Json/conversation_data.json:2: "}) {
        EXPECT_THAT(findings, testing::Contains(StartsWith(place)));
    }
    for (const char* place :
         {"Json/event_condition.json:2: ", "Json/event_action.json:2: ", "Json/event_action.json:4: "}) {
        EXPECT_THAT(findings, testing::Not(testing::Contains(StartsWith(place))));
    }
}

}  // namespace
