#include "bake/lint/lint.hpp"

#include "bake/bake_fixture.hpp"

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
    Source("Scenes/Field.yaml", "objects:\n  - include: Prefab/Flag\n");
    Source("Scenes/Camp.yaml", "objects:\n  - name: Tent\n    Tentpole: {}\n");
    BakeCleanly();
    EXPECT_THAT(Bake::Lint(options_.out),
                testing::UnorderedElementsAre(StartsWith("Prefab/Flag.yaml:2: "), StartsWith("Scenes/Camp.yaml:3: "),
                                              StartsWith("Json/heroes.json:3: "), StartsWith("Json/heroes.json:4: "),
                                              StartsWith("Config/TableLinks.yaml:2: "),
                                              StartsWith("Json/audio_data.json:2: ")));
}

}  // namespace
