/*
 * Finds the stronghold that a request is about, by its own uid or by a building that it holds, and
 * passes the work on. Moving and upgrading a building both come down to detaching and attaching
 * it, which keeps buffs and population in step. The remaining queries gather figures over a castle
 * and its buildings.
 */
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/base/log.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/unit_rows.hpp"
#include "world/hex/hex_utility.hpp"

namespace GameServerAttribute {

using Orv::UnitPtr;
using Orv::Data::Database;

namespace {

// An unknown stronghold counts as one without buildings, which spares the callers a null test.
std::vector<int> BuildingsOf(const StrongholdPtr& stronghold) {
    return stronghold ? stronghold->GetAttachedBuildings() : std::vector<int>();
}

}  // namespace

void GameAttribute::AddStronghold(int uid, int capacity) {
    // A second call for the same uid keeps the first stronghold, its buildings and its capacity,
    // and posts nothing.
    if (TryGetStronghold(uid)) return;
    mStrongholdGroup.push_back(std::make_shared<Stronghold>(uid, capacity));
    Orv::MessageSystem::SendMessage(Orv::MessagesConfig::AddStronghold, mStrongholdGroup.back());
}

StrongholdPtr GameAttribute::TryGetStronghold(int uid) const {
    const auto found = std::ranges::find(mStrongholdGroup, uid, &Stronghold::UID);
    // The shared pointer keeps the stronghold alive for the caller even if the group is cleared
    // meanwhile.
    return found == mStrongholdGroup.end() ? nullptr : *found;
}

StrongholdPtr GameAttribute::HolderOf(int buildingUid) const {
    for (const StrongholdPtr& stronghold : mStrongholdGroup) {
        // The first match is enough, because AddBuildingToStronghold detaches a building before it
        // attaches it.
        if (stronghold->TryGetFunctionBuilding(buildingUid)) return stronghold;
    }
    return nullptr;
}

bool GameAttribute::CanAddBuilding(int buildingId, int strongholdUid, int subId) const {
    const StrongholdPtr stronghold = TryGetStronghold(strongholdUid);
    return stronghold && stronghold->CanAddBuilding(buildingId, subId);
}

bool GameAttribute::CanUpgradeBuilding(int buildingUid, int newSubId) const {
    const StrongholdPtr holder = HolderOf(buildingUid);
    return holder && holder->CanUpgradeBuilding(buildingUid, newSubId);
}

void GameAttribute::AddBuildingToStronghold(int buildingUid, int strongholdUid) {
    const StrongholdPtr stronghold = TryGetStronghold(strongholdUid);
    // Tested before detaching, so that an unknown destination leaves the building where it is.
    if (!stronghold) return;
    // Also needed when the building is already in this very stronghold: without it the building
    // would be listed twice and its workers counted twice.
    RemoveBuilding(buildingUid);
    stronghold->AddFunctionBuilding(buildingUid);
}

void GameAttribute::RemoveBuilding(int buildingUid) {
    // A building that no stronghold holds is ignored, which lets AddBuildingToStronghold call this
    // for new ones.
    if (const StrongholdPtr holder = HolderOf(buildingUid)) holder->RemoveFunctionBuilding(buildingUid);
}

void GameAttribute::UpgradeBuilding(int buildingUid) {
    // Attaching again to the same holder builds a fresh FunctionBuilding from the current rows.
    // The old buffs are taken back first, and the building moves to the end of the list.
    if (const StrongholdPtr holder = HolderOf(buildingUid)) AddBuildingToStronghold(buildingUid, holder->UID());
}

int GameAttribute::GetBelongStronghold(int buildingUid) const {
    if (const StrongholdPtr holder = HolderOf(buildingUid)) return holder->UID();
    Engine::Log::Warning("找不到建物{}所屬據點", buildingUid);
    return -1;
}

std::optional<std::vector<int>> GameAttribute::GetStrongholdBuildings(int uid) const {
    const StrongholdPtr stronghold = TryGetStronghold(uid);
    // No value means an unknown stronghold; an empty list means one without buildings.
    return stronghold ? std::optional(stronghold->GetAttachedBuildings()) : std::nullopt;
}

int GameAttribute::GetStrongholdMainBuildingCount(int uid) const {
    return static_cast<int>(std::ranges::count_if(BuildingsOf(TryGetStronghold(uid)), [](int buildingUid) {
        const UnitPtr building = Database().GetUnit(buildingUid);
        const auto row = building ? Orv::BuildingRowOf(*building) : nullptr;
        // A building whose unit or row cannot be found is not counted.
        return row && row->IsMainBuilding();
    }));
}

std::optional<std::array<int, 2>> GameAttribute::GetStrongholdPopulationInfo(int uid) const {
    const StrongholdPtr stronghold = TryGetStronghold(uid);
    if (!stronghold) return std::nullopt;
    return std::array{stronghold->FreePopulation(), stronghold->Capacity()};
}

int GameAttribute::GetStrongholdGoldPerSec(int uid) const {
    std::vector<int> givers = BuildingsOf(TryGetStronghold(uid));
    // The castle can give gold buffs too, so it joins its buildings, but only once.
    AddOnce(givers, uid);
    int percentage = 0;
    int plus = 0;
    for (const int giver : givers) {
        percentage += LevelBuffGivenBy(giver, EffectType::Gold_SecondGet_Percentage);
        plus += LevelBuffGivenBy(giver, EffectType::Gold_SecondGet_Plus);
    }
    // Percentages and fixed amounts are each summed over all givers first, and the formula is
    // applied once to the totals, not per building.
    return GoldPerRound(percentage, plus);
}

std::vector<Vector2i> GameAttribute::GetStrongholdFieldHexs(int uid) const {
    std::vector<int> uids = BuildingsOf(TryGetStronghold(uid));
    // Goes in at the front because the castle's hex is to come first.
    uids.insert(uids.begin(), uid);
    std::vector<Vector2i> hexes;
    for (const int member : uids) {
        // Units that are no longer in the database are skipped, so there may be fewer hexes than
        // uids and the positions need not match.
        if (const UnitPtr unit = Database().GetUnit(member)) hexes.push_back(HexUtility::Position2Hex(unit.Position()));
    }
    return hexes;
}

}  // namespace GameServerAttribute
