#pragma once

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "proto/unit.hpp"

// The table rows behind a unit; none for a unit of another kind, or when the row is missing.
namespace Orv {

// Of a castle or a building.
inline Data::RowPtr<Data::BuildingJsonData> BuildingRowOf(const Unit& unit) {
    if (unit.type() != Unit::eCastle && unit.type() != Unit::eBuilding) return nullptr;
    return DataSystem::GetData<Data::BuildingJsonData>(unit.id());
}

// Of a troop's first entry, which decides how the whole troop moves and fights.
inline Data::RowPtr<Data::SoldierJsonData> SoldierRowOf(const Unit& unit) {
    if (!IsTroop(unit.type()) || unit.arms().empty()) return nullptr;
    return DataSystem::GetData<Data::SoldierJsonData>(unit.arms(0).id());
}

}  // namespace Orv
