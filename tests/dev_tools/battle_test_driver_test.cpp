/*
 * Checks the driver that sets up trial fights: how rows of the setting and building tables become
 * units, what it refuses, and when it reads its parameters anew. The fixture loads two setting
 * rows, 5 complete and 6 cut short, and the tests go through BattleTest's creators first and then
 * through a driver component in a running scene. Table changes stay unseen by the simulator until
 * ClearData, so the order of calls matters in the last test.
 */
#include <gmock/gmock.h>

#include "data/rows/building_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/game_test.hpp"
#include "world/battle_test/battle_test.hpp"

namespace {

using Orv::Unit;

class BattleTestDriver : public Testing::GameTest {
protected:
    BattleTestDriver() {
        SetTable<Orv::Data::InGameSettingJsonData>(
            R"([{"id": 5, "data": "1|101|300|201|200|301|100|401|50"}, {"id": 6, "data": "1|101|300"}])");
    }
};

TEST_F(BattleTestDriver, BuildsArmiesFromNineNumbersAndBuildingsFromTheirRow) {
    const Orv::UnitPtr army = BattleTest::CreateNewArmyUnit(40, 5);
    ASSERT_TRUE(army);
    EXPECT_EQ(army->uid(), 40);
    EXPECT_EQ(army->type(), Unit::eArmy);
    EXPECT_THAT(army->heros(), testing::ElementsAre(1));
    ASSERT_EQ(army->arms_size(), 4);
    EXPECT_EQ(army->arms(1).id(), 201);
    EXPECT_EQ(army->arms(3).amount(), 50);
    // The row for setting 5 is a hero id and then four pairs of arm id and amount. The hit points
    // are the sum of the amounts: 300 + 200 + 100 + 50 = 650.
    EXPECT_EQ(army->hp(), 650);

    const auto town = Orv::DataSystem::GetData<Orv::Data::BuildingJsonData>(1);
    ASSERT_TRUE(town);
    const Orv::UnitPtr building = BattleTest::CreateNewBuildingUnit(41, 1);
    EXPECT_EQ(building->type(), Unit::eBuilding);
    EXPECT_EQ(building->hp(), town->buildingHp());
}

TEST_F(BattleTestDriver, RefusesAShortSettingAndAMissingRow) {
    EXPECT_FALSE(BattleTest::CreateNewArmyUnit(40, 6));
    EXPECT_FALSE(BattleTest::CreateNewBuildingUnit(41, 99999));
    // One error for the short row and one for the missing building. Taking them also empties the
    // list, which is why the later check counts a single new one.
    EXPECT_EQ(TakeErrors().size(), 2u);

    auto* driver = Engine::SceneObject::Create("Driver")->AddComponent<BattleTest>();
    Testing::RunFrames(3);
    EXPECT_TRUE(driver->MonitorMode());
    EXPECT_EQ(driver->Simulator, Orv::Data::Database().BattleManager());
    EXPECT_GE(driver->updateFrame, 2);
    // One bad side is enough to refuse the pair, although the building 41 from row 1 is good.
    EXPECT_FALSE(driver->AddTestTroop(40, 6, false, 41, 1, true));
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(driver->AddTestTroop(40, 5, false, 41, 1, true));
    driver->GoRound(2);
}

// Cleared, the driver's next troops fight by the parameter table as it is now, not as it was at the first round.
TEST_F(BattleTestDriver, ClearingDropsTheTroopsAndReadsTheParametersAgain) {
    auto* driver = Engine::SceneObject::Create("Driver")->AddComponent<BattleTest>();
    Testing::RunFrames(1);
    ASSERT_TRUE(driver->AddTestTroop(40, 5, false, 41, 1, true));
    // Asked before the table is replaced, so that there is an old value to hold on to. The same
    // question after SetTable must still give it.
    const float before = BattleSimulator::GetGroupAttackBonus(2);
    SetTable<Orv::Data::ParamaterJsonData>(
        R"([{"id": 26, "data": "0"}, {"id": 27, "data": "500"}, {"id": 28, "data": "0"}, {"id": 29, "data": "0"},
            {"id": 30, "data": "0"}, {"id": 31, "data": "0"}, {"id": 32, "data": "0"}, {"id": 33, "data": "580"},
            {"id": 34, "data": "0"}, {"id": 50, "data": "300"}])");
    EXPECT_FLOAT_EQ(BattleSimulator::GetGroupAttackBonus(2), before);

    driver->ClearData();
    EXPECT_EQ(driver->Simulator->AllBattleTroops().size(), 0u);
    EXPECT_FLOAT_EQ(BattleSimulator::GetGroupAttackBonus(2), 1.5f);
}

}  // namespace
