/*
 * Chooses the unit AI for each sort of player. AI_Player goes by unit type, AI_StagePlayer by the
 * orders of the army's spawner, and the scripted players by the army's stage entry. For those,
 * EntryOf finds the entry, MakeChecked tests that it has the data its behaviour needs, and
 * MakeKind builds the object; the subclasses change where entries come from and which classes are
 * built. A null result at any step leaves the unit without an AI.
 */
#include "ai/players/ai_players.hpp"

#include "ai/behaviours/player_units.hpp"
#include "ai/behaviours/scripted_units.hpp"
#include "ai/behaviours/stage_army_unit.hpp"
#include "ai/stages/mystery_stage_manager.hpp"
#include "ai/stages/world_stage_manager.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"

using namespace Orv;

namespace {

// None for anything but a tower.
AIUnitPtr MakeTowerAI(const UnitPtr& unit) {
    const auto row =
        unit->type() == Unit::eBuilding ? DataSystem::GetData<Data::BuildingJsonData>(unit->id()) : nullptr;
    // A building without a data row is treated like one that is not a tower.
    if (!row || row->resType() != BigMapResType::attackTower) return nullptr;
    return std::make_shared<AI_WorldBuildingUnit_AttackTower>(unit);
}

// Its spawner's AI kind and target force.
std::optional<std::array<int, 2>> CampaignOrdersOf(const UnitPtr& unit) {
    const auto events = unit->type() == Unit::eArmy ? Data::Database().WorldEvents() : nullptr;
    // No value comes back for other unit types, when no campaign events are loaded, or when
    // GetArmyAIInfo knows nothing of the army.
    return events ? events->GetArmyAIInfo(unit->uid()) : std::nullopt;
}

}  // namespace

AIUnitPtr AI_Player::CreateAIUnit(const UnitPtr& unit) {
    return unit->type() == Unit::eArmy ? std::make_shared<AI_PlayerUnit_Army>(unit) : MakeTowerAI(unit);
}

AIUnitPtr AI_StagePlayer::CreateAIUnit(const UnitPtr& unit) {
    const auto orders = CampaignOrdersOf(unit);
    // An army without orders ends up with no AI here, since MakeTowerAI accepts only buildings.
    if (!orders) return MakeTowerAI(unit);
    return std::make_shared<AI_StageArmyUnit>(CampaignBehaviour((*orders)[0]), (*orders)[1], unit);
}

AIUnitPtr AI_StagePlayer::SpecifyAIUnit(const UnitPtr& unit, MysteryAI aiType) {
    const auto orders = CampaignOrdersOf(unit);
    // Only the behaviour is replaced; the target force still comes from the spawner's orders.
    return orders ? std::make_shared<AI_StageArmyUnit>(aiType, (*orders)[1], unit) : nullptr;
}

AIUnitPtr AI_ScriptedPlayer::CreateAIUnit(const UnitPtr& unit) {
    const MysteryArmy* entry = EntryOf(unit);
    return entry ? MakeChecked(unit, *entry, entry->AIType()) : nullptr;
}

AIUnitPtr AI_ScriptedPlayer::SpecifyAIUnit(const UnitPtr& unit, MysteryAI aiType) {
    // A range test, so it depends on the declaration order of MysteryAI: a value inserted between
    // these two would become allowed as well.
    const bool allowed = aiType >= MysteryAI::Passive_Stay && aiType <= MysteryAI::LockAttack;
    const MysteryArmy* entry = allowed ? EntryOf(unit) : nullptr;
    return entry ? MakeChecked(unit, *entry, aiType) : nullptr;
}

AIUnitPtr AI_ScriptedPlayer::MakeChecked(const UnitPtr& unit, const MysteryArmy& entry, MysteryAI aiType) {
    if (entry.HasWhatItNeedsFor(aiType)) return MakeKind(unit, entry, aiType);
    // A unit without an AI is offered again at each update, so insert().second lets the error
    // through only the first time for a SerID. Later failures of the same entry stay silent.
    if (reportedEntries_.insert(entry.SerID).second) {
        Engine::Log::Error("[AI] the army entry {} lacks the AI_Value or AI_Position of its Ai", entry.SerID);
    }
    return nullptr;
}

AIUnitPtr AI_ScriptedPlayer::MakeKind(const UnitPtr& unit, const MysteryArmy& entry, MysteryAI aiType) const {
    switch (aiType) {
        case MysteryAI::Passive_Stay:
            return std::make_shared<AI_MysteryUnit_Type1>(unit, entry);
        case MysteryAI::Aggresive_Patrol:
            return std::make_shared<AI_MysteryUnit_Type2>(unit, entry);
        case MysteryAI::LockAttack:
            return std::make_shared<AI_MysteryUnit_Type3>(unit, entry);
        case MysteryAI::Move_Aggresive_Patrol:
            return std::make_shared<AI_MysteryUnit_Type5>(unit, entry);
        case MysteryAI::Move_LockAttack:
            return std::make_shared<AI_MysteryUnit_Type6>(unit, entry);
        case MysteryAI::Move_Camp:
            return std::make_shared<AI_MysteryUnit_Type7>(unit, entry);
        case MysteryAI::AlwaysFlee:
            return std::make_shared<AI_MysteryUnit_Flee>(unit, entry);
        default:
            return nullptr;
    }
}

const MysteryArmy* AI_Mystery::EntryOf(const UnitPtr& unit) const {
    return unit->type() == Unit::eNPCArmy ? MysteryStageManager::GetUnitBehaviourSetting(unit->uid()) : nullptr;
}

AIUnitPtr AI_WorldPlayer::CreateAIUnit(const UnitPtr& unit) {
    // Buildings have no army entry, so they skip the script and are tested for being towers.
    return unit->type() == Unit::eBuilding ? MakeTowerAI(unit) : AI_ScriptedPlayer::CreateAIUnit(unit);
}

const MysteryArmy* AI_WorldPlayer::EntryOf(const UnitPtr& unit) const {
    const WorldStageManager* stage = unit->type() == Unit::eArmy ? WorldStageManager::Instance() : nullptr;
    return stage ? stage->GetArmyBehaviourSetting(unit->uid()) : nullptr;
}

AIUnitPtr AI_WorldPlayer::MakeKind(const UnitPtr& unit, const MysteryArmy& entry, MysteryAI aiType) const {
    // These two kinds are caught before the shared switch: LockAttack gets its world version in
    // place of the common one, and TroopUnite, which the shared switch does not build, is made
    // only here.
    if (aiType == MysteryAI::LockAttack) return std::make_shared<AI_WorldArmyUnit_Type3>(unit, entry);
    if (aiType == MysteryAI::TroopUnite) return std::make_shared<AI_WorldArmyUnit_Type8>(unit, entry);
    return AI_ScriptedPlayer::MakeKind(unit, entry, aiType);
}
