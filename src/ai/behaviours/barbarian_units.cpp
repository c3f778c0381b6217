/*
 * Sets up a barbarian fighter on the roaming machine, letting its monster row decide whether it
 * pursues.
 */
#include "ai/behaviours/barbarian_units.hpp"

#include "ai/players/ai_barbarian.hpp"
#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"

AI_BarbarianUnit_Fighter::AI_BarbarianUnit_Fighter(const Orv::UnitPtr& unit)
    : AI_RoamingUnit(unit, AI_Barbarian::UnitIdleTime, AI_Barbarian::UnitMoveRange) {
    // Without a row the strategy stays Defender, so the unit pursues.
    if (const auto monster = Orv::DataSystem::GetData<Orv::Data::MonsterJsonData>(unit->id())) {
        mStrategy = static_cast<emStrategy>(monster->Action());
    }
    // Back to rest where it stands, with no walk home.
    if (mStrategy == emStrategy::NoAI) mBattleState.PeaseExitState = &mIdleState;
    if (mStrategy == emStrategy::Defender || mStrategy == emStrategy::Attacker) Pursue(AI_Barbarian::UnitChasingTime);
}
