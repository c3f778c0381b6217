/*
 * Builds units from table rows and hands them in pairs to a battle simulator. The constructor
 * makes a simulator of its own, and OnStart replaces it with the database's battle manager if
 * there is one, so the other methods act on whichever is held at the time.
 */
#include "world/battle_test/battle_test.hpp"

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using namespace Orv;

namespace {

// Hero, then four pairs of soldier row and amount.
constexpr size_t kArmyNumbers = 9;

}  // namespace

BattleTest::BattleTest() : Simulator(std::make_shared<BattleSimulator>()) {}

void BattleTest::OnStart() {
    monitorMode_ = true;
    if (const auto shared = Data::Database().BattleManager()) Simulator = shared;
}

bool BattleTest::AddTestTroop(int attackerUID, int attackerData, bool attackerIsBuilding, int targetUID, int targetData,
                              bool targetIsBuilding) {
    // The rows have to be in memory before the units are made from them below.
    if (!Data::JsonManager::IsLoaded()) {
        DataSystem::LoadData();
        DataSystem::JsonManager().LoadData<Data::InGameSettingJsonData>("igset_data");
    }
    const auto make = [](int uid, int data, bool isBuilding) {
        return isBuilding ? CreateNewBuildingUnit(uid, data) : CreateNewArmyUnit(uid, data);
    };
    const UnitPtr attacker = make(attackerUID, attackerData, attackerIsBuilding);
    const UnitPtr target = make(targetUID, targetData, targetIsBuilding);
    // Both units are made before this test, so a bad attacker does not hide the log entry for a
    // bad target. A refusal by AddBattle also comes back as false.
    return attacker && target && Simulator->AddBattle(attacker, target);
}

void BattleTest::RemoveTroop(int troopUID) {
    Simulator->RemoveBattle(troopUID);
}

// The next troops fight by the parameter table as it is then.
void BattleTest::ClearData() {
    Simulator->ClearAllTroops();
    BattleSimulator::DropSharedTables();
}

void BattleTest::GoRound(int times) {
    for (int round = 0; round < times; ++round) Simulator->GoRound();
}

// A row text of "5|101|10|102|20|103|0|104|30" gives hero 5, four arms and 10 + 20 + 0 + 30 = 60
// hit points.
UnitPtr BattleTest::CreateNewArmyUnit(int uid, int igSetting) {
    const auto row = DataSystem::GetData<Data::InGameSettingJsonData>(igSetting);
    if (!row) return Engine::Log::Error("BattleTest: there is no in-game setting {}", igSetting), nullptr;
    std::vector<int> numbers;
    for (const std::string& piece : Engine::Split(row->Data(), '|')) {
        // A piece that is not a number is dropped here, and the count below decides whether the
        // row is usable.
        if (const std::optional<int> number = Engine::ParseInt(Engine::Trim(piece))) numbers.push_back(*number);
    }
    // Guards the fixed indexes below, which reach numbers[8].
    if (numbers.size() != kArmyNumbers) {
        Engine::Log::Error("BattleTest: in-game setting {} holds {} numbers, not {}", igSetting, numbers.size(),
                           kArmyNumbers);
        return nullptr;
    }
    UnitPtr unit = UnitPtr::Make();
    unit->set_uid(uid);
    unit->set_type(Unit::eArmy);
    unit->add_heros(numbers[0]);
    int soldiers = 0;
    // The pair index takes 1, 3, 5 and 7: the soldier row stands there and its amount one place
    // later.
    for (size_t pair = 1; pair < kArmyNumbers; pair += 2) {
        *unit->add_arms() = CreateNewArms(numbers[pair], numbers[pair + 1]);
        soldiers += numbers[pair + 1];
    }
    // An army's hit points are its head count, while a building takes them from its table row.
    unit->set_hp(soldiers);
    unit.SetPosition({});
    return unit;
}

UnitPtr BattleTest::CreateNewBuildingUnit(int uid, int tableID) {
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(tableID);
    if (!row) return Engine::Log::Error("BattleTest: there is no building {}", tableID), nullptr;
    UnitPtr unit = UnitPtr::Make();
    unit->set_uid(uid);
    unit->set_id(tableID);
    unit->set_type(Unit::eBuilding);
    unit->set_hp(row->buildingHp());
    unit.SetPosition({});
    return unit;
}

Arms BattleTest::CreateNewArms(int id, int amount) {
    Arms arms;
    arms.set_id(id);
    arms.set_amount(amount);
    return arms;
}
