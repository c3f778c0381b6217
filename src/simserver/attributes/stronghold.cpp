/*
 * Works out how many people a castle has free, from what its attached buildings employ and house.
 * A FunctionBuilding copies those numbers from the rows when it is made, so a later change of
 * sub-building shows only after it is attached again. Attaching and detaching also hand out and
 * take back the building's buffs, and then count the population anew.
 */
#include "simserver/attributes/stronghold.hpp"

#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/unit_rows.hpp"

namespace GameServerAttribute {

using Orv::Data::Database;

namespace {

auto BuildingRow(int id) {
    return Orv::DataSystem::GetData<Orv::Data::BuildingJsonData>(id);
}

// How building it would change the free population.
int PopulationChange(int buildingId) {
    const auto row = BuildingRow(buildingId);
    // An id without a row changes nothing, so a building without a sub-building needs no special
    // case.
    return row ? row->worker() + row->BuffPopulation() : 0;
}

}  // namespace

FunctionBuilding::FunctionBuilding(int uid) : UID(uid) {
    const Orv::UnitPtr unit = Database().GetUnit(uid);
    // A missing unit leaves the zeros and kNone from the header, so it neither employs, houses nor
    // gives anything.
    if (!unit) return;
    mOwner = unit->owner();
    if (unit->type() != Orv::Unit::eBuilding) return;

    if (const auto main = BuildingRow(unit->id())) {
        WorkerCost_Main = main->worker();
        BuffPopulation_Main = main->BuffPopulation();
        mAttributeID_Main = main->attributesID();
    }
    if (const auto minor = BuildingRow(unit->subid())) {
        WorkerCost_Minor = minor->worker();
        BuffPopulation_Minor = minor->BuffPopulation();
        mAttributeID_Minor = minor->attributesID();
    }
}

void FunctionBuilding::CheckAddBuff() const {
    for (const int attributeId : {mAttributeID_Main, mAttributeID_Minor}) {
        if (attributeId != kNone) Database().AttributeManager().AddBuildingBuff(UID, mOwner, attributeId);
    }
}

void FunctionBuilding::CheckRemoveBuff() const {
    // Takes back all that the unit gave, not just the two attributes stored here.
    Database().AttributeManager().RemoveUnitBuff(UID);
}

Stronghold::Stronghold(int uid, int capacity) : uid_(uid), strongholdCapacity(capacity) {
    RefreshPopulation();
}

bool Stronghold::CanAddBuilding(int buildingId, int subId) const {
    // The two are judged together: with 3 free, a building of -5 and a sub-building of +2 need 3,
    // which just suffices.
    return HasPeopleFor(PopulationChange(buildingId) + PopulationChange(subId));
}

bool Stronghold::CanUpgradeBuilding(int buildingUid, int newSubId) const {
    const FunctionBuilding* building = TryGetFunctionBuilding(buildingUid);
    return building &&
           HasPeopleFor(PopulationChange(newSubId) - building->WorkerCost_Minor - building->BuffPopulation_Minor);
}

bool Stronghold::HasPeopleFor(int change) const {
    if (change + freePopulation_ >= 0) return true;
    // Each refusal is logged, even if the caller was only asking.
    OrvAnalysis::LogCityNoPerson(uid_);
    return false;
}

const FunctionBuilding* Stronghold::TryGetFunctionBuilding(int uid) const {
    const auto found = std::ranges::find(mAttachedBuildings, uid, &FunctionBuilding::UID);
    return found == mAttachedBuildings.end() ? nullptr : &*found;
}

void Stronghold::AddFunctionBuilding(int uid) {
    // Adding buffs posts, so the list's own element must not be the one at work.
    const FunctionBuilding building(uid);
    mAttachedBuildings.push_back(building);
    building.CheckAddBuff();
    // Counted last, because the building's own buffs may have raised the player's population
    // bonus.
    RefreshPopulation();
}

bool Stronghold::RemoveFunctionBuilding(int uid) {
    const auto found = std::ranges::find(mAttachedBuildings, uid, &FunctionBuilding::UID);
    if (found == mAttachedBuildings.end()) return false;
    // Copied out first, since erasing invalidates the iterator and the buffs are removed after
    // that.
    const FunctionBuilding building = *found;
    mAttachedBuildings.erase(found);
    building.CheckRemoveBuff();
    RefreshPopulation();
    return true;
}

std::vector<int> Stronghold::GetAttachedBuildings() const {
    std::vector<int> uids;
    for (const FunctionBuilding& building : mAttachedBuildings) uids.push_back(building.UID);
    return uids;
}

void Stronghold::RefreshPopulation() {
    // The local player's bonus counts in every stronghold, whoever owns it.
    addCapacity =
        Database().AttributeManager().GetPlayerBuffValue(Database().PlayerOrvID(), EffectType::Population_Limit_Plus);
    int employed = 0;
    for (const FunctionBuilding& building : mAttachedBuildings) {
        // Picks the variable to add to by sign. With capacity 10, a bonus of 2 and workers of -4
        // and 3, addCapacity becomes 5, employed 4, and 15 - 4 leaves 11 free.
        for (const int workers : {building.WorkerCost_Main, building.WorkerCost_Minor}) {
            (workers < 0 ? employed : addCapacity) += std::abs(workers);
        }
    }
    // Can fall below 0 when a bonus or housing is lost; HasPeopleFor then refuses whatever does
    // not bring it back to at least 0.
    freePopulation_ = Capacity() - employed;
}

}  // namespace GameServerAttribute
