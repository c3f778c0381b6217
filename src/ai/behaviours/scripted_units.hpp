#pragma once

#include "ai/behaviours/roaming_unit.hpp"
#include "ai/stages/mystery_stage_data.hpp"

// The kinds of AI that an army entry of a stage file can ask for. The entry must have what its kind reads: see
// MysteryArmy::HasWhatItNeedsFor.

// Stays, and fights back where it stands.
class AI_MysteryUnit_Type1 : public AI_Behaviour_Base {
public:
    AI_MysteryUnit_Type1(const Orv::UnitPtr& unit, MysteryArmy entry);

protected:
    const MysteryArmy mBehaviour;
    IdleState mIdleState{*this};
    BattleState mBattleState{*this};
};

// Patrols, and attacks what comes near.
class AI_MysteryUnit_Type2 final : public AI_RoamingUnit {
public:
    AI_MysteryUnit_Type2(const Orv::UnitPtr& unit, const MysteryArmy& entry);

private:
    bool CheckChasingCondition();
};

// Base of the kinds that go for one marked unit.
class AI_LockAttackUnit : public AI_MysteryUnit_Type1 {
protected:
    AI_LockAttackUnit(const Orv::UnitPtr& unit, const MysteryArmy& entry);

    // Takes the mark as its target, if that is on the map.
    virtual bool CheckChasingCondition() = 0;

private:
    LockMoveState mLockMoveState{*this};
};

class AI_MysteryUnit_Type3 final : public AI_LockAttackUnit {
public:
    AI_MysteryUnit_Type3(const Orv::UnitPtr& unit, const MysteryArmy& entry);

private:
    bool CheckChasingCondition() override;
};

// After its own mark it goes for the final goals of its side.
class AI_WorldArmyUnit_Type3 final : public AI_LockAttackUnit {
public:
    AI_WorldArmyUnit_Type3(const Orv::UnitPtr& unit, const MysteryArmy& entry);

private:
    bool CheckChasingCondition() override;
};

// Base of the kinds that walk to a hex and are given another AI there.
class AI_MoveThenSwitchUnit : public AI_MysteryUnit_Type1 {
protected:
    AI_MoveThenSwitchUnit(const Orv::UnitPtr& unit, const MysteryArmy& entry, MysteryAI next,
                          std::string_view description);

private:
    class ReachHexState final : public State {
    public:
        ReachHexState(AI_Behaviour_Base& owner, MysteryAI next, std::string_view description)
            : State(owner, description), next_(next) {}

    private:
        void OnEnter() override;

        MysteryAI next_;
    };

    MoveToHexState mMoveToHexState{*this};
    ReachHexState mReachHexState;
};

class AI_MysteryUnit_Type5 final : public AI_MoveThenSwitchUnit {
public:
    AI_MysteryUnit_Type5(const Orv::UnitPtr& unit, const MysteryArmy& entry)
        : AI_MoveThenSwitchUnit(unit, entry, MysteryAI::Aggresive_Patrol, "轉換AI行為 -> Aggresive_Patrol") {}
};

class AI_MysteryUnit_Type6 final : public AI_MoveThenSwitchUnit {
public:
    AI_MysteryUnit_Type6(const Orv::UnitPtr& unit, const MysteryArmy& entry)
        : AI_MoveThenSwitchUnit(unit, entry, MysteryAI::LockAttack, "轉換AI行為 -> LockAttack") {}
};

// Walks to a hex and camps there.
class AI_MysteryUnit_Type7 final : public AI_Behaviour_Base {
public:
    AI_MysteryUnit_Type7(const Orv::UnitPtr& unit, const MysteryArmy& entry);

private:
    IdleState mIdleState{*this};
    MoveToHexState mMoveToHexState{*this};
};

// Wanders off whenever it is attacked.
class AI_MysteryUnit_Flee final : public AI_Behaviour_Base {
public:
    AI_MysteryUnit_Flee(const Orv::UnitPtr& unit, const MysteryArmy& entry);

private:
    IdleState mIdleState{*this};
    RandomMoveState mRandomMoveState{*this};
};

// Joins the confluence of another entry's army.
class AI_WorldArmyUnit_Type8 final : public AI_Behaviour_Base {
public:
    AI_WorldArmyUnit_Type8(const Orv::UnitPtr& unit, MysteryArmy entry);

private:
    bool SearchMasterCondition();

    const MysteryArmy mBehaviour;
    SearchForMasterState mSearchState{*this};
    UniteState mUniteState{*this};
};

// In a world-script stage these behave as they do in the story.
using AI_WorldArmyUnit_Type1 = AI_MysteryUnit_Type1;
using AI_WorldArmyUnit_Type2 = AI_MysteryUnit_Type2;
using AI_WorldArmyUnit_Type5 = AI_MysteryUnit_Type5;
using AI_WorldArmyUnit_Type6 = AI_MysteryUnit_Type6;
using AI_WorldArmyUnit_Type7 = AI_MysteryUnit_Type7;
using AI_WorldArmyUnit_Flee = AI_MysteryUnit_Flee;
