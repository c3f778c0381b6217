#pragma once

#include "ai/behaviours/behaviour_base.hpp"
#include "data/rows/enums.hpp"

// Of the unit's first troop; Unknow when it has none.
Orv::BattleDistance RangeTypeOf(const Orv::Unit& unit);

// Fights whoever the battle simulator has set against it.
class AI_Behaviour_Base::BattleState final : public State {
public:
    // What it does about an enemy that is out of its reach. A camp strikes from afar.
    enum class emFightBackStrategy { None = 0, Chasing = 1, Camping = 2 };

    explicit BattleState(AI_Behaviour_Base& owner) : State(owner, "戰鬥中...") {}

    emFightBackStrategy FightBack = emFightBackStrategy::None;
    State* PeaseExitState = nullptr;
    State* TargetEscapeState = nullptr;

private:
    void OnEnter() override;
    void CheckPeriod();
};

// Goes after the target for a while.
class AI_Behaviour_Base::ChasingState final : public State {
public:
    explicit ChasingState(AI_Behaviour_Base& owner) : State(owner, "追擊中...") {}

    float ChasingTimeMax = 2;
    State* PeaseExitState = nullptr;
    State* BattleExitState = nullptr;

private:
    void OnEnter() override;
    void CheckState();
};

// Starts a battle with whatever comes within range, one at a time.
class AI_Behaviour_Base::CannonState : public State {
public:
    explicit CannonState(AI_Behaviour_Base& owner, std::string_view name = "自動砲塔狀態...") : State(owner, name) {}

protected:
    void OnUpdate() override;
    virtual void OnWithoutTarget();
};

class AI_Behaviour_Base::CampingState final : public CannonState {
public:
    explicit CampingState(AI_Behaviour_Base& owner) : CannonState(owner, "陣地狀態...") {}

    // Otherwise the camp is struck as soon as there is no target.
    bool AutoSearchTarget = true;

private:
    void OnWithoutTarget() override;
};

// Waits while the camp is made or struck.
class AI_Behaviour_Base::CampTransferState final : public State {
public:
    explicit CampTransferState(AI_Behaviour_Base& owner) : State(owner, "陣地轉換狀態...") {}

    State* CampingLeaveState = nullptr;

private:
    void OnUpdate() override;
};

// Makes or strikes the camp; the forced camp states take over from there.
class AI_Behaviour_Base::AutoCampChangeState final : public State {
public:
    explicit AutoCampChangeState(AI_Behaviour_Base& owner) : State(owner, "自動陣地轉換...") {}

private:
    void OnEnter() override { Record().iscamp() ? mAI.SendStopCamping() : mAI.SendCamping(); }
};
