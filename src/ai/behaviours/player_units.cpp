/*
 * Runs the local player's army as a loop of watching, fighting and chasing. Both fighting states
 * take their target from the record's snipe_target_uid at each check, so a new order changes the
 * target without a change of state.
 */
#include "ai/behaviours/player_units.hpp"

#include "simserver/battle_range.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using Orv::Data::Database;

AI_PlayerUnit_Army::AI_PlayerUnit_Army(const Orv::UnitPtr& unit) : AI_Behaviour_Base(unit) {
    mMonitorState.BattleExitState = &mBattleState;
    mBattleState.PeaseExitState = &mMonitorState;
    mBattleState.TargetEscapeState = &mChasingState;
    mChasingState.PeaseExitState = &mMonitorState;
    mChasingState.BattleExitState = &mBattleState;
    mCampTransferState->CampingLeaveState = &mMonitorState;
    mNextState = &mMonitorState;
}

void AI_PlayerUnit_Army::MonitorState::OnUpdate() {
    if (InBattle()) Request(BattleExitState);
}

void AI_PlayerUnit_Army::BattleStateII::OnEnter() {
    CheckRegularly([this] {
        mAI.SetTarget(Database().GetUnit(Record().snipe_target_uid()));
        if (IsTargetBeyond(BattleRange::ChasingStartDistance(mAI.Data))) Request(TargetEscapeState);
        // Overrides a chase requested just above, as peace ends the pursuit too.
        if (!InBattle()) Request(PeaseExitState);
    });
}

void AI_PlayerUnit_Army::ChasingStateII::OnEnter() {
    ChaseTarget();
    CheckRegularly([this] {
        if (!IsMarching()) Request(InBattle() ? BattleExitState : PeaseExitState);
        mAI.SetTarget(Database().GetUnit(Record().snipe_target_uid()));
        // Has the last word: once the named target is gone, the army returns to watching, and from
        // there to battle if it is still attacked.
        if (!mAI.IsTargetLegal(mAI.Target())) Request(PeaseExitState);
    });
}
