#pragma once

#include "ai/behaviours/fight_states.hpp"
#include "ai/behaviours/move_states.hpp"
#include "ai/stages/mystery_stage_data.hpp"

// An army of the campaign: a guard of the place where it spawned, or a raider of castles.
class AI_StageArmyUnit final : public AI_Behaviour_Base {
public:
    AI_StageArmyUnit(MysteryAI behaviour, int targetForce, const Orv::UnitPtr& unit);

    std::vector<Orv::Unit::EType> SearchCondition() const override;

private:
    void WireGuard();
    void WireRaider(State::Condition findCastle);

    bool SearchNearbyEnemyTroop() { return SearchTarget(mArmySearchDistance); }
    bool SearchNearbyStronghold();
    bool GetLockTeamNearbyStronghold();
    Orv::Vector3s GetHomeHex() const;

    MysteryAI mBehaviour;
    int mTargetForce;
    float mArmySearchDistance = 3;
    IdleState mIdleState{*this};
    BattleState mBattleState{*this};
    LockMoveState mLockMoveState{*this};
    BackHomeState mBackHomeState{*this};
};
