#include "data/rows/stage_rows.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "world/culture/culture_tree_manager.hpp"

namespace Testing {
namespace {

using namespace Orv;
using enum CultureUnitStatus;
using testing::ElementsAre;

class CultureTree : public GameTest {
protected:
    CultureTree() : GameTest(Start::Later) {}

    static std::vector<CultureUnitStatus> Statuses() {
        std::vector<CultureUnitStatus> statuses;
        for (const int tech : {1, 2, 3, 4}) statuses.push_back(CultureTreeManager::GetSkillUnitStatus(tech));
        return statuses;
    }

    CultureTreeManager& manager = DataSystem::CultureTreeManager();
};

TEST_F(CultureTree, TechnologiesUnlockAlongLearnedChains) {
    // The centre, then 1, then a ring of 2, 3 and 4. Number 3 also touches a second culture, and nothing.
    WriteResource("Json/CultureTree/1.json", R"({
        "Points": [{"Type": 1, "ID": 1}, {"Type": 0, "ID": 1}, {"Type": 7, "ID": 9}, {"Type": 1, "ID": 2},
                   {"Type": 0, "ID": 2}, {"Type": 1, "ID": 3}, {"Type": 1, "ID": 4}],
        "Links": [{"LinkA": 0, "LinkB": 2}, {"LinkA": 3, "LinkB": 2}, {"LinkA": 3, "LinkB": 4}, {"LinkA": 4, "LinkB": 5},
                  {"LinkA": 5, "LinkB": 3}, {"LinkA": 4, "LinkB": 1}, {"LinkA": 4, "LinkB": -1}, {"LinkA": 4, "LinkB": 99}]})");
    StartRoot();
    SetTable<Data::StageJsonData>(R"([{"stage_id": 91, "force_id": 1, "hero_id": 1, "culture_tree": 1}])");
    Data::Database().SetPlayerOrvID(0);
    Data::Database().SetStage(91);
    const auto learn = [](int tech) { Data::Database().AttributeManager().LearnedTech(tech); };

    EXPECT_THAT(Statuses(), ElementsAre(Unlock, Lock, Lock, Lock));
    learn(2);
    learn(4);
    EXPECT_THAT(Statuses(), ElementsAre(Unlock, Learned, Lock, Learned));
    learn(1);
    EXPECT_THAT(Statuses(), ElementsAre(Learned, Learned, Unlock, Learned));
    EXPECT_THAT(CultureTreeManager::GetLearnedPath(3), ElementsAre(3, 2, 0, 5));

    manager.SetUpLayerMapID(1, 2);
    manager.SetUpLayerMapID(2, 1);
    EXPECT_EQ(manager.GetCultureTreeMap(1)->UpLayerMapID(), -1);
    EXPECT_EQ(manager.GetCultureTreeMap(2)->UpLayerMapID(), 1);
    manager.LoadData();
    EXPECT_EQ(manager.GetCultureTreeMap(2)->UpLayerMapID(), -1);
}

TEST_F(CultureTree, UnusableLayoutsAreSkipped) {
    WriteResource("Json/culture_tree_civ_data.json",
                  R"({"data": [{"id": 1}, {"id": 5}, {"id": 6}, {"id": 7}, {"id": 8}, {"id": 2}]})");
    WriteResource("Json/CultureTree/6.json", "{");
    WriteResource("Json/CultureTree/7.json", R"({"Points": [{"Type": 1, "ID": 7}], "Links": []})");
    WriteResource("Json/CultureTree/8.json", R"({"Points": [{"Type": 0, "ID": 1}], "Links": []})");
    StartRoot();

    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("The culture tree")).Times(4));
    EXPECT_FALSE(manager.GetCultureTreeMap(1)->SkillPoints().empty());
    EXPECT_TRUE(manager.GetCultureTreeMap(2));
    EXPECT_FALSE(manager.GetCultureTreeMap(7));
}

}  // namespace
}  // namespace Testing
