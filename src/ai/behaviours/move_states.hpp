#pragma once

#include "ai/behaviours/behaviour_base.hpp"

// Rests, watching for a fight or for something to chase.
class AI_Behaviour_Base::IdleState final : public State {
public:
    explicit IdleState(AI_Behaviour_Base& owner) : State(owner, "發呆中...") {}
    std::string Description() const override;

    float AutoExitTime = 1;
    State* AutoExitState = nullptr;
    State* BattleStartState = nullptr;
    State* ChasingStartState = nullptr;
    Condition CheckChasingCondition;

private:
    void OnEnter() override;
    void OnUpdate() override;

    bool mIdleDone = false;
};

// Walks to a hex at most MoveRange steps away.
class AI_Behaviour_Base::RandomMoveState final : public State {
public:
    explicit RandomMoveState(AI_Behaviour_Base& owner) : State(owner, "隨機移動...") {}

    int MoveRange = 1;
    State* MoveEndState = nullptr;
    State* BattleStartState = nullptr;
    State* ChasingStartState = nullptr;
    Condition CheckChasingCondition;

private:
    void OnEnter() override;
    void OnUpdate() override;

    bool mCheckState = false;
};

// Returns to its home, which is where its last fight began unless GetBackHomeHex says otherwise.
class AI_Behaviour_Base::BackHomeState final : public State {
public:
    explicit BackHomeState(AI_Behaviour_Base& owner) : State(owner, "返回追擊前位置...") {}

    std::function<Orv::Vector3s()> GetBackHomeHex;
    State* IdleStartState = nullptr;
    State* BattleStartState = nullptr;

private:
    void OnEnter() override;
    void OnUpdate() override;

    bool mCheckState = false;
};

// Marches on the target, however far.
class AI_Behaviour_Base::LockMoveState final : public State {
public:
    explicit LockMoveState(AI_Behaviour_Base& owner) : State(owner, "鎖定移動中...") {}
    std::string Description() const override;

    State* BattleExitState = nullptr;
    State* TargetLostExitState = nullptr;
    // Only a fight with the target itself ends the march.
    bool FocusSniperTarget = false;

private:
    void OnEnter() override;
    void OnUpdate() override;

    float mCheckMarchTime = 0;
};

class AI_Behaviour_Base::MoveToHexState final : public State {
public:
    explicit MoveToHexState(AI_Behaviour_Base& owner) : State(owner, "移動到特定地點...") {}

    Vector2i TargetHex;
    State* ReachHexExitState = nullptr;
    State* StuckExitState = nullptr;

private:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override { Halt(); }
    bool IsReachTargetHex() const;
    bool IsStuck();

    double mNextCheckStuckTime = 0;
    Engine::Vec3 mLastWorldPosRecord;
};

// Waits for a leader to join. The condition puts the leader's uid in MasterUID.
class AI_Behaviour_Base::SearchForMasterState final : public State {
public:
    explicit SearchForMasterState(AI_Behaviour_Base& owner) : State(owner, "無主狀態...") {}

    State* UniteEnterState = nullptr;
    Condition CheckUniteCondition;
    int MasterUID = -1;

private:
    void OnEnter() override;
    void OnUpdate() override;

    bool mSendUnite = false;
};

// Follows its leader for as long as that lives.
class AI_Behaviour_Base::UniteState final : public State {
public:
    explicit UniteState(AI_Behaviour_Base& owner) : State(owner, "合流狀態...") {}

    State* UniteExitState = nullptr;

private:
    void OnEnter() override;
    void OnUpdate() override;

    Orv::UnitPtr mMaster;
};

class AI_Behaviour_Base::IdiotState final : public State {
public:
    explicit IdiotState(AI_Behaviour_Base& owner) : State(owner, "無AI行為...") {}
};
