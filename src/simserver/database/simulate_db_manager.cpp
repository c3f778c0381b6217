/*
 * Keeps the units, the cells they stand on and their marches, tied together by the unit's uid.
 * AddUnit gives out the uid and fills in what follows from the plan; DeleteUnit takes cells,
 * group, unit and march away again. Lookups by position scan the cells and then fetch the unit, so
 * a unit that has moved is found at its new place only after UpdateUnit.
 */
#include "simserver/database/simulate_db_manager.hpp"

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/unit_rows.hpp"
#include "world/hex/hex_utility.hpp"

namespace Orv::Data {
namespace {

constexpr int kEnvObjHp = 10000;
constexpr int kNoGroup = -1;

// A troop's hit points are its soldiers: arms of 300 and 200 give 500. Scenery gets a fixed value,
// and other kinds take theirs from their building row; without a row the value stays as it came.
void GiveFullHp(Unit& unit) {
    if (IsTroop(unit.type())) {
        int soldiers = 0;
        for (const Arms& arms : unit.arms()) soldiers += arms.amount();
        unit.set_hp(soldiers);
    } else if (unit.type() == Unit::eEnvObj) {
        unit.set_hp(kEnvObjHp);
    } else if (const auto building = BuildingRowOf(unit)) {
        unit.set_hp(building->buildingHp());
    }
}

std::optional<std::vector<int>> ParseIntegers(std::string_view text, char separator) {
    std::vector<int> numbers;
    for (const std::string& piece : Engine::Split(text, separator)) {
        const std::optional<int> number = Engine::ParseInt(piece);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

SimulateDBManager::SimulateDBManager()
    : battleManager_(std::make_shared<BattleSimulator>()),
      attributeManager_(std::make_shared<GameServerAttribute::GameAttribute>()) {}

UnitPtr SimulateDBManager::AddUnit(Unit plan) {
    const UnitPtr unit = UnitPtr::Make(std::move(plan));
    // Counted up before use, so the counter is the highest uid given out: at 100, the next unit
    // gets 101. This has to come before OccupyCells, which writes the uid into each cell.
    unit->set_uid(++uidCounter);
    *unit->mutable_pre_pos() = *unit->mutable_next_pos() = *unit->mutable_end_pos() = unit->pos();
    GiveFullHp(*unit);
    OccupyCells(unit);
    // An owner who is no known player leaves the team as the plan had it.
    if (const PlayerPtr owner = GetPlayer(unit->owner())) unit->set_teamid(owner->TeamID);
    units.Add(unit);
    return unit;
}

void SimulateDBManager::OccupyCells(const UnitPtr& unit) {
    const Unit::EType kind = unit->type();
    // These kinds hold a single cell. Another kind with a building row holds one cell for each hex
    // in its grid range, all with the same uid, so that any of them leads to the unit; without a
    // row it holds none.
    if (IsTroop(kind) || kind == Unit::eEnvObj || kind == Unit::eBuilding) {
        AddMapData({kind, unit->pos(), unit->uid()});
    } else if (const auto castle = BuildingRowOf(*unit)) {
        const Vector2i centre = HexUtility::Position2Hex(unit.Position());
        for (const Vector2i hex : HexUtility::GetHexesInRange(centre, castle->grid())) {
            AddMapData({kind, MakeVector3s(hex.x, hex.y), unit->uid()});
        }
    }
}

UnitPtr SimulateDBManager::SetCastleUnit(int64_t owner, int buildingId, const std::vector<int>& startData) {
    // The size is tested because the first two numbers are read below as the hex. On failure no
    // uid is used up and nothing is stored.
    if (startData.size() < 2 || !DataSystem::GetData<BuildingJsonData>(buildingId)) {
        Engine::Log::Error("Cannot place castle {}: it has no row or no hex", buildingId);
        return nullptr;
    }
    Unit castle;
    castle.set_type(Unit::eCastle);
    castle.set_id(buildingId);
    castle.set_owner(owner);
    *castle.mutable_pos() = HexToVector3s(startData[0], startData[1]);
    return AddUnit(std::move(castle));
}

UnitPtr SimulateDBManager::UpdateUnit(const UnitPtr& unit) {
    // A null unit, or one whose uid is not in the store, is handed back without gaining a cell.
    if (unit && GetUnit(unit->uid())) {
        DeleteMapData(unit->uid());
        AddMapData({unit->type(), unit->pos(), unit->uid()});
    }
    return unit;
}

void SimulateDBManager::DeleteUnit(int uid) {
    const UnitPtr unit = GetUnit(uid);
    // An unknown uid ends here, before any cell or march is touched.
    if (!unit) return;
    DeleteMapData(uid);
    const PlayerPtr owner = GetPlayer(unit->owner());
    if (owner && unit->group_index() != kNoGroup) owner->LeaveGroup(*unit);
    units.Remove(uid);
    // Works by uid alone, so it does not matter that the unit has already left the store.
    DeleteMarchBehaviour(uid);
}

UnitPtr SimulateDBManager::GetUnit(int64_t owner, int heroId) const {
    for (const UnitPtr& army : GetUnits(owner, {Unit::eArmy})) {
        // The leader is the first in the list: an army of heroes 7 and 12 is found by 7, not by
        // 12.
        if (!army->heros().empty() && army->heros(0) == heroId) return army;
    }
    return nullptr;
}

UnitList SimulateDBManager::GetAllUnit() const {
    return units.OfKinds([](Unit::EType) { return true; });
}

UnitList SimulateDBManager::GetAllButEnvObj() const {
    return units.OfKinds([](Unit::EType kind) { return kind != Unit::eEnvObj; });
}

UnitList SimulateDBManager::GetUnitsByType(const Kinds& kinds) const {
    return units.OfKinds([&](Unit::EType kind) { return std::ranges::find(kinds, kind) != kinds.end(); });
}

UnitList SimulateDBManager::GetUnits(int64_t owner, const Kinds& kinds) const {
    UnitList found = GetUnitsByType(kinds);
    std::erase_if(found, [owner](const UnitPtr& unit) { return unit->owner() != owner; });
    return found;
}

void SimulateDBManager::AddMapData(Map cell) {
    // Copied out first, because the cell is moved from in the same call that needs its uid.
    const int uid = cell.uid;
    maps.Add(uid, std::move(cell));
}

UnitPtr SimulateDBManager::GetMapUnit(const Vector3s& pos) const {
    const Map* lowest = nullptr;
    for (const auto& [uid, cell] : maps) {
        // Strictly lower, so among cells of the same kind the first one met stays. The result is
        // null when no cell matches or when the chosen cell's unit is no longer stored.
        if (cell.IsAt(pos) && (!lowest || cell.type < lowest->type)) lowest = &cell;
    }
    return lowest ? GetUnit(lowest->uid) : nullptr;
}

UnitPtr SimulateDBManager::GetMapUnitByType(Unit::EType kind, const Vector3s& pos) const {
    for (const auto& [uid, cell] : maps) {
        if (cell.type == kind && cell.IsAt(pos)) return GetUnit(uid);
    }
    return nullptr;
}

UnitList SimulateDBManager::GetMapUnitsByType(Unit::EType kind) const {
    UnitList found;
    for (const auto& [uid, cell] : maps) {
        // A stage start drops the units of the stage before, but not their cells.
        if (UnitPtr unit = cell.type == kind ? GetUnit(uid) : nullptr) found.push_back(std::move(unit));
    }
    return found;
}

MarchPtr SimulateDBManager::AddMarchBehaviour(MarchPtr march) {
    return marchBehaviours.Add(march->unit_uid, march);
}

MarchPtr SimulateDBManager::GetMarchBehaviour(int uid) const {
    const MarchPtr* found = marchBehaviours.Find(uid);
    return found ? *found : nullptr;
}

std::vector<MarchPtr> SimulateDBManager::GetAllMarchBehaviour() const {
    std::vector<MarchPtr> marches;
    marches.reserve(marchBehaviours.size());
    for (const auto& [uid, march] : marchBehaviours) marches.push_back(march);
    return marches;
}

void SimulateDBManager::DeleteMarchBehaviour(MarchPtr march) {
    // Compares the march itself and not just its uid, so a caller still holding an old march
    // cannot delete the one that has replaced it.
    if (march) marchBehaviours.EraseIf(march->unit_uid, [&](const MarchPtr& stored) { return stored == march; });
}

void SimulateDBManager::AssignAgentToMarchBehaviour(int uid, Engine::Ref<Engine::NavigationAgent> agent) {
    if (const MarchPtr march = GetMarchBehaviour(uid)) march->SetAgent(agent);
}

Vector3s SimulateDBManager::GetUnitCurrentPos(const UnitPtr& unit) const {
    const MarchPtr march = GetMarchBehaviour(unit->uid());
    // The stored position also serves when there is a march but it has no current position to
    // give.
    return march ? march->GetCurrentPos().value_or(unit->pos()) : unit->pos();
}

Vector3s SimulateDBManager::HexToVector3s(int x, int y) {
    return ToVector3s(HexUtility::Hex2Position(x, y));
}

std::optional<std::vector<int>> SimulateDBManager::stringPaser(std::string_view text) {
    return ParseIntegers(text, '|');
}

std::optional<std::vector<int>> SimulateDBManager::posParser(std::string_view text) {
    return ParseIntegers(text, ',');
}

}  // namespace Orv::Data
