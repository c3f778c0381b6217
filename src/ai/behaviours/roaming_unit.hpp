#pragma once

#include "ai/behaviours/fight_states.hpp"
#include "ai/behaviours/move_states.hpp"

// Base of the kinds that rest and wander in turn, and fight back when attacked.
class AI_RoamingUnit : public AI_Behaviour_Base {
protected:
    AI_RoamingUnit(const Orv::UnitPtr& unit, float idleTime, int moveRange) : AI_Behaviour_Base(unit) {
        mIdleState.AutoExitTime = idleTime;
        mIdleState.AutoExitState = &mMoveState;
        mIdleState.BattleStartState = &mBattleState;
        mMoveState.MoveRange = moveRange;
        mMoveState.MoveEndState = &mIdleState;
        mMoveState.BattleStartState = &mBattleState;
        mNextState = &mIdleState;
    }

    // Makes it follow an enemy that runs, and afterwards return to where the fight began.
    void Pursue(float chasingTime) {
        mBattleState.FightBack = BattleState::emFightBackStrategy::Chasing;
        mBattleState.PeaseExitState = &mBackHomeState;
        mBattleState.TargetEscapeState = &mChasingState;
        mChasingState.ChasingTimeMax = chasingTime;
        mChasingState.PeaseExitState = &mBackHomeState;
        mChasingState.BattleExitState = &mBattleState;
        mBackHomeState.IdleStartState = &mIdleState;
        mBackHomeState.BattleStartState = &mBattleState;
    }

    IdleState mIdleState{*this};
    RandomMoveState mMoveState{*this};
    BattleState mBattleState{*this};
    ChasingState mChasingState{*this};
    BackHomeState mBackHomeState{*this};
};
