#pragma once

#include "ai/behaviours/fight_states.hpp"

// An army of the local player. In battle it goes after the unit that its last order named, whoever it is fighting; an
// army that was sent against nobody only fights back.
class AI_PlayerUnit_Army final : public AI_Behaviour_Base {
public:
    explicit AI_PlayerUnit_Army(const Orv::UnitPtr& unit);

private:
    class MonitorState final : public State {
    public:
        explicit MonitorState(AI_Behaviour_Base& owner) : State(owner, "監控狀態...") {}

        State* BattleExitState = nullptr;

    private:
        void OnUpdate() override;
    };

    class BattleStateII final : public State {
    public:
        explicit BattleStateII(AI_Behaviour_Base& owner) : State(owner, "戰鬥中...") {}

        State* PeaseExitState = nullptr;
        State* TargetEscapeState = nullptr;

    private:
        void OnEnter() override;
    };

    class ChasingStateII final : public State {
    public:
        explicit ChasingStateII(AI_Behaviour_Base& owner) : State(owner, "追擊中...") {}

        State* PeaseExitState = nullptr;
        State* BattleExitState = nullptr;

    private:
        void OnEnter() override;
    };

    MonitorState mMonitorState{*this};
    BattleStateII mBattleState{*this};
    ChasingStateII mChasingState{*this};
};

// A tower, whoever owns it.
class AI_WorldBuildingUnit_AttackTower final : public AI_Behaviour_Base {
public:
    explicit AI_WorldBuildingUnit_AttackTower(const Orv::UnitPtr& unit) : AI_Behaviour_Base(unit) {
        mNextState = &mCannonState;
    }

private:
    CannonState mCannonState{*this};
};
