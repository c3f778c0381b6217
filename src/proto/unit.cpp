/*
 * Supplies the parts of the unit helpers that need the player data or the enum's tables.
 */
#include "proto/unit.hpp"

#include <array>

#include "data/data_system.hpp"
#include "world/player_manager.hpp"

namespace Orv {

bool UnitPtr::isPlayer() const {
    return record_->unit.owner() == DataSystem::PlayerManager().OrvID();
}

std::string TypeName(Unit::EType type) {
    constexpr std::array kNames = {"ENone", "EArmy", "ECastle", "EEnvObj", "EBarbarian", "ENpcarmy", "EBuilding"};
    // Catches a changed number of kinds, but not a changed order: the names are indexed by the
    // enum's value.
    static_assert(kNames.size() == Unit::EType_ARRAYSIZE);
    return Unit::EType_IsValid(type) ? kNames[type] : std::to_string(type);
}

Arms MakeArms(int soldierId, int amount) {
    Arms arms;
    arms.set_id(soldierId);
    arms.set_amount(amount);
    return arms;
}

}  // namespace Orv
