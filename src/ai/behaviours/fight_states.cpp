/*
 * Holds the states of a unit in battle, in pursuit and in camp. Timed checks or ticks read the
 * unit's record, refresh the target and request the next state through exits that the owner has
 * connected. Because the last request wins, the order of the tests in a check sets their priority.
 */
#include "ai/behaviours/fight_states.hpp"

#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/battle_range.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using Orv::Unit;
using Orv::Data::Database;

Orv::BattleDistance RangeTypeOf(const Unit& unit) {
    if (unit.arms().empty()) return Orv::BattleDistance::Unknow;
    const auto soldier = Orv::DataSystem::GetData<Orv::Data::SoldierJsonData>(unit.arms(0).id());
    return soldier ? soldier->RangeType() : Orv::BattleDistance::Unknow;
}

void AI_Behaviour_Base::BattleState::OnEnter() {
    // A unit caught on the march would otherwise walk on through the fight.
    if (FightBack != emFightBackStrategy::Chasing && IsMarching()) Halt();
    CheckRegularly([this] { CheckPeriod(); });
}

void AI_Behaviour_Base::BattleState::CheckPeriod() {
    mAI.SetTarget(Database().GetUnit(Record().attacktargetuid()));
    if (FightBack == emFightBackStrategy::Camping && RangeTypeOf(Record()) == Orv::BattleDistance::Melee &&
        !mAI.IsCampingOrTransfer() && IsTargetBeyond(BattleRange::AttackRange(mAI.Data))) {
        Request(mAI.mCampChangeState.get());
    }
    if (FightBack == emFightBackStrategy::Chasing && IsTargetBeyond(BattleRange::ChasingStartDistance(mAI.Data))) {
        Request(TargetEscapeState);
    }
    // Comes last so that the end of the battle outweighs a camp change or a chase requested above.
    if (!InBattle()) Request(PeaseExitState);
}

void AI_Behaviour_Base::ChasingState::OnEnter() {
    ChaseTarget();
    SetTimer(ChasingTimeMax, [this] { CheckState(); });
}

void AI_Behaviour_Base::ChasingState::CheckState() {
    // InBattle() holds for eHold too, so this test has to come first.
    if (Record().battle() == Unit::eHold) {
        // In battle, but nobody is in reach yet.
        SetTimer(ChasingTimeMax, [this] { CheckState(); });
    } else if (InBattle()) {
        Request(BattleExitState);
    } else {
        Request(PeaseExitState);
        if (IsMarching()) Halt();
    }
}

void AI_Behaviour_Base::CannonState::OnUpdate() {
    if (IsTransforming()) return;
    // Forgets the enemy once the battle is over, which lets the search below start anew.
    if (!InBattle()) mAI.SetTarget(nullptr);
    if (!mAI.Target()) OnWithoutTarget();
}

void AI_Behaviour_Base::CannonState::OnWithoutTarget() {
    mAI.SearchTarget(BattleRange::AttackRange(mAI.Data));
    if (!mAI.Target()) return;
    // Both sides are looked up again by uid, since Data may be an update's record and not the
    // database's own.
    Database().BattleManager()->AddBattle(Database().GetUnit(Record().uid()), Database().GetUnit(mAI.Target()->uid()));
}

void AI_Behaviour_Base::CampingState::OnWithoutTarget() {
    AutoSearchTarget ? CannonState::OnWithoutTarget() : Request(mAI.mCampChangeState.get());
}

void AI_Behaviour_Base::CampTransferState::OnUpdate() {
    if (IsTransforming()) return;
    // The transformation is over, and iscamp tells which way it went: made leads to the camp
    // state, struck to the exit.
    if (State* next = Record().iscamp() ? mAI.mCampingState.get() : CampingLeaveState) Request(next);
}
