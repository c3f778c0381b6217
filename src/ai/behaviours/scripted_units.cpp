/*
 * Builds the scripted AIs by wiring their states together: a constructor fills in which state
 * follows which, and mNextState names the one to begin in. Conditions are lambdas that look up the
 * target anew at each check, since the unit an entry marks may not be on the map yet. The states
 * keep raw pointers to their siblings and the lambdas capture `this`, so a unit must stay at its
 * address once built.
 */
#include "ai/behaviours/scripted_units.hpp"

#include "ai/ai_manager.hpp"
#include "ai/stages/mystery_stage_manager.hpp"
#include "ai/stages/world_stage_manager.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using Orv::UnitPtr;

namespace {

// In seconds.
constexpr float kShortRest = 0.5f;
constexpr float kLongRest = 5;
constexpr float kPatrolChasingTime = 5;
constexpr float kSwitchDelay = 1;

constexpr float kPatrolSight = 20;
constexpr int kFleeSteps = 5;

// An entry without a spawned unit has no uid; that becomes a null unit, so callers have one case
// to pass on.
UnitPtr UnitOf(std::optional<int> uid) {
    return uid ? Orv::Data::Database().GetUnit(*uid) : nullptr;
}

// Rests a moment and sets off, again and again until it is there.
void WireWalk(AI_Behaviour_Base::IdleState& idle, AI_Behaviour_Base::MoveToHexState& walk, const MysteryArmy& entry,
              AI_Behaviour_Base::State* arrived) {
    idle.AutoExitTime = kShortRest;
    idle.AutoExitState = &walk;
    // Reads front(), so the entry must have at least one position.
    walk.TargetHex = {entry.AI_Position.front().X, entry.AI_Position.front().Y};
    walk.ReachHexExitState = arrived;
    // Being stuck leads back to the rest and so to a new try 0.5 s later, with no limit on the
    // tries.
    walk.StuckExitState = &idle;
}

}  // namespace

AI_MysteryUnit_Type1::AI_MysteryUnit_Type1(const UnitPtr& unit, MysteryArmy entry)
    : AI_Behaviour_Base(unit), mBehaviour(std::move(entry)) {
    mIdleState.BattleStartState = &mBattleState;
    mBattleState.PeaseExitState = &mIdleState;
    mNextState = &mIdleState;
}

AI_MysteryUnit_Type2::AI_MysteryUnit_Type2(const UnitPtr& unit, const MysteryArmy& entry)
    : AI_RoamingUnit(unit, kLongRest, entry.AI_Value.front()) {
    Pursue(kPatrolChasingTime);
    mIdleState.ChasingStartState = mMoveState.ChasingStartState = &mChasingState;
    // Both states get the same check, so a target within kPatrolSight can break off a patrol step
    // as well as a rest.
    mIdleState.CheckChasingCondition = mMoveState.CheckChasingCondition = [this] { return CheckChasingCondition(); };
}

bool AI_MysteryUnit_Type2::CheckChasingCondition() {
    return SearchTarget(kPatrolSight);
}

AI_LockAttackUnit::AI_LockAttackUnit(const UnitPtr& unit, const MysteryArmy& entry)
    : AI_MysteryUnit_Type1(unit, entry) {
    mIdleState.AutoExitTime = kLongRest;
    // Idle leads back to itself, so it is entered again every 5 seconds while there is no mark to
    // go for.
    mIdleState.AutoExitState = &mIdleState;
    mIdleState.ChasingStartState = &mLockMoveState;
    // The call is virtual and made after construction, so it reaches the derived class's search.
    mIdleState.CheckChasingCondition = [this] { return CheckChasingCondition(); };
    mLockMoveState.BattleExitState = &mBattleState;
    mLockMoveState.TargetLostExitState = &mIdleState;
    // Starts on the move rather than idle, so each derived constructor must look for the mark
    // itself. It can't be done here: CheckChasingCondition is pure virtual until the derived part
    // exists.
    mNextState = &mLockMoveState;
}

AI_MysteryUnit_Type3::AI_MysteryUnit_Type3(const UnitPtr& unit, const MysteryArmy& entry)
    : AI_LockAttackUnit(unit, entry) {
    CheckChasingCondition();
}

bool AI_MysteryUnit_Type3::CheckChasingCondition() {
    return TrySetTarget(UnitOf(MysteryStageManager::GetSpawnUnitUID(mBehaviour.AI_Value.front())));
}

AI_WorldArmyUnit_Type3::AI_WorldArmyUnit_Type3(const UnitPtr& unit, const MysteryArmy& entry)
    : AI_LockAttackUnit(unit, entry) {
    CheckChasingCondition();
}

bool AI_WorldArmyUnit_Type3::CheckChasingCondition() {
    const WorldStageManager* stage = WorldStageManager::Instance();
    if (!stage) return false;
    const auto lockOn = [&](int serID) { return TrySetTarget(UnitOf(stage->GetSpawnUnitUID(serID))); };
    // The entry's own mark comes first, and the search stops at the first unit that is taken. With
    // a mark that can't be targeted and goals 4 and 9, it tries 4, and 9 only if 4 fails.
    return lockOn(mBehaviour.AI_Value.front()) ||
           std::ranges::any_of(stage->GetGoalTargets(mBehaviour.TeamType()), lockOn);
}

AI_MoveThenSwitchUnit::AI_MoveThenSwitchUnit(const UnitPtr& unit, const MysteryArmy& entry, MysteryAI next,
                                             std::string_view description)
    : AI_MysteryUnit_Type1(unit, entry), mReachHexState(*this, next, description) {
    // WireWalk leaves the battle links of Type1 in place, so an attack during a rest still starts
    // a fight.
    WireWalk(mIdleState, mMoveToHexState, entry, &mReachHexState);
}

void AI_MoveThenSwitchUnit::ReachHexState::OnEnter() {
    // The switch comes a second after arrival, not within OnEnter. Without a manager at that time
    // the unit keeps this AI.
    SetTimer(kSwitchDelay, [this] {
        if (AIManager* manager = AIManager::Instance()) manager->SwitchUnitAI(Record().type(), Record().uid(), next_);
    });
}

AI_MysteryUnit_Type7::AI_MysteryUnit_Type7(const UnitPtr& unit, const MysteryArmy& entry) : AI_Behaviour_Base(unit) {
    WireWalk(mIdleState, mMoveToHexState, entry, mCampChangeState.get());
    // Leaving the camp leads to idle, and from there WireWalk's links send it back to the same
    // hex.
    mCampTransferState->CampingLeaveState = &mIdleState;
    mNextState = &mIdleState;
}

AI_MysteryUnit_Flee::AI_MysteryUnit_Flee(const UnitPtr& unit, const MysteryArmy&) : AI_Behaviour_Base(unit) {
    mIdleState.AutoExitTime = kShortRest;
    mIdleState.AutoExitState = &mIdleState;
    // An attack leads to the random move instead of a battle state. After the move it rests until
    // the next attack.
    mIdleState.BattleStartState = &mRandomMoveState;
    mRandomMoveState.MoveRange = kFleeSteps;
    mRandomMoveState.MoveEndState = &mIdleState;
    mNextState = &mIdleState;
}

AI_WorldArmyUnit_Type8::AI_WorldArmyUnit_Type8(const UnitPtr& unit, MysteryArmy entry)
    : AI_Behaviour_Base(unit), mBehaviour(std::move(entry)) {
    mSearchState.CheckUniteCondition = [this] { return SearchMasterCondition(); };
    mSearchState.UniteEnterState = &mUniteState;
    mUniteState.UniteExitState = &mSearchState;
    mNextState = &mSearchState;
}

bool AI_WorldArmyUnit_Type8::SearchMasterCondition() {
    const WorldStageManager* stage = WorldStageManager::Instance();
    const UnitPtr master = stage ? UnitOf(stage->GetSpawnUnitUID(mBehaviour.AI_Value.front())) : nullptr;
    // `master` is null without a stage or a spawned unit, so IsMasterLegal has to refuse null
    // before the uid is read.
    if (!IsMasterLegal(master)) return false;
    // Must be stored before answering true, as that answer moves the unit on to mUniteState.
    mSearchState.MasterUID = master->uid();
    return true;
}
