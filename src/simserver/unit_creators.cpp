/*
 * Builds the units that game code puts into the world. Each creator first checks the table row or
 * setting behind the unit and gives null without touching the database when that is unusable.
 * Otherwise it fills a plain Unit through Plan, adds what its kind needs, and hands it to Place,
 * the one spot where units are stored and announced. The army, mystery and barbarian creators only
 * choose the type or owner and pass the work on.
 */
#include "engine/base/log.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/in_game_settings.hpp"
#include "simserver/socket_simulate.hpp"
#include "simserver/unit_rows.hpp"

namespace Orv::Network {
namespace {

// A hero, then four pairs of soldier and amount.
constexpr size_t kTroopSettingLength = 9;

// The table name serves only the log line; the row class decides where the lookup goes.
template <class Row>
Data::RowPtr<Row> RequireRow(std::string_view table, int id) {
    auto row = DataSystem::GetData<Row>(id);
    if (!row) Engine::Log::Error("Cannot create a unit: there is no {} {}", table, id);
    return row;
}

Unit Plan(Unit::EType type, int id, const Vector3s& pos, int64_t owner) {
    Unit unit;
    unit.set_type(type);
    unit.set_id(id);
    *unit.mutable_pos() = pos;
    unit.set_owner(owner);
    return unit;
}

// The callback runs between storing and posting, so what it changes in the unit is already in the
// eAdd notice, which copies the unit. The returned unit may be gone from the database again, when
// a listener deleted it or the callback left it broken.
UnitPtr Place(Unit plan, const SocketSimulate::UnitCallback& created) {
    const UnitPtr unit = Data::Database().AddUnit(std::move(plan));
    if (created) created(unit);
    SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eAdd, unit);
    return unit;
}

}  // namespace

UnitPtr SocketSimulate::CreateWorldStageBuilding(int buildingId, const Vector3s& pos, int64_t owner, int rotation,
                                                 const UnitCallback& created, int subBuildingId) {
    // The row serves only as a check; the unit keeps just the id, from which BuildingRowOf finds
    // the row again.
    if (!RequireRow<Data::BuildingJsonData>("building", buildingId)) return nullptr;
    Unit building = Plan(Unit::eBuilding, buildingId, pos, owner);
    building.set_subid(subBuildingId);
    // The rotation travels in the unit's grid field.
    building.set_grid(rotation);
    return Place(std::move(building), created);
}

UnitPtr SocketSimulate::CreateWorldStageCastle(int buildingId, const Vector3s& pos, int64_t owner, int /*rotation*/,
                                               const UnitCallback& created) {
    if (!RequireRow<Data::BuildingJsonData>("building", buildingId)) return nullptr;
    return Place(Plan(Unit::eCastle, buildingId, pos, owner), created);
}

UnitPtr SocketSimulate::CreateMonsterTroop(int monsterId, const Vector3s& pos, int64_t owner, Unit::EType type,
                                           const UnitCallback& created) {
    const auto monster = RequireRow<Data::MonsterJsonData>("monster", monsterId);
    if (!monster) return nullptr;
    Unit troop = Plan(type, monsterId, pos, owner);
    // The hero and the arms come from the row, while the unit's own id stays that of the monster.
    // In CreatePlayerTroop the unit's id is the hero's.
    troop.add_heros(monster->HeroID());
    troop.mutable_arms()->Add(monster->ArmData().begin(), monster->ArmData().end());
    return Place(std::move(troop), created);
}

UnitPtr SocketSimulate::CreateWorldStageArmy(int64_t owner, int monsterId, const Vector3s& pos,
                                             const UnitCallback& created) {
    return CreateMonsterTroop(monsterId, pos, owner, Unit::eArmy, created);
}

UnitPtr SocketSimulate::CreateMysteryUnit(int64_t owner, int monsterId, const Vector3s& pos,
                                          const UnitCallback& created) {
    return CreateMonsterTroop(monsterId, pos, owner, Unit::eNPCArmy, created);
}

UnitPtr SocketSimulate::CreateBarbarian(int monsterId, const Vector3s& pos, const UnitCallback& created) {
    return CreateMonsterTroop(monsterId, pos, Data::Database().BarbarianOrvID(), Unit::eBarbarian, created);
}

UnitPtr SocketSimulate::CreatePlayerTroop(int settingId, const Vector3s& pos, int64_t owner,
                                          const UnitCallback& created) {
    // Asking for exactly this length is what lets the code below index up to numbers[8] without
    // further checks.
    const auto setting = InGameSettings::Numbers(settingId, kTroopSettingLength);
    if (!setting) return nullptr;
    const std::vector<int>& numbers = *setting;
    Unit army = Plan(Unit::eArmy, numbers[0], pos, owner);
    army.add_heros(numbers[0]);
    // Takes the pairs at 1, 3, 5 and 7. For "7|11|100|12|50|13|20|14|10" the hero is 7 and the
    // arms are 100 of 11, 50 of 12, 20 of 13 and 10 of 14. The order counts, since SoldierRowOf
    // reads the first entry for the whole troop.
    for (size_t i = 1; i < kTroopSettingLength; i += 2) *army.add_arms() = MakeArms(numbers[i], numbers[i + 1]);
    return Place(std::move(army), created);
}

UnitPtr SocketSimulate::CreateMysteryPlayer(int settingId, const Vector3s& pos, int64_t owner,
                                            const UnitCallback& created) {
    return CreatePlayerTroop(settingId, pos, owner, created);
}

}  // namespace Orv::Network
