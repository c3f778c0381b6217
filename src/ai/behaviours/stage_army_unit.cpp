/*
 * Turns a campaign army's behaviour into a net of states. A guard rests, goes home and looks for
 * armies near it; a raider rests until its castle search succeeds, then marches and fights. Both
 * use the same idle, lock-move and battle states, which WireGuard and WireRaider link differently.
 * The searches run as the idle state's condition and set the target for the lock move that
 * follows.
 */
#include "ai/behaviours/stage_army_unit.hpp"

#include "data/data_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"

using Orv::Unit;
using Orv::Data::Database;

namespace {

// Keys into DataSystem's parameters, not the distances themselves.
constexpr int kMeleeSearchParameter = 52;
constexpr int kRangedSearchParameter = 53;

constexpr float kRestTime = 0.5f;

}  // namespace

AI_StageArmyUnit::AI_StageArmyUnit(MysteryAI behaviour, int targetForce, const Orv::UnitPtr& unit)
    : AI_Behaviour_Base(unit), mBehaviour(behaviour), mTargetForce(targetForce) {
    if (behaviour == MysteryAI::DemoStageAI_Stay) {
        WireGuard();
    } else if (behaviour == MysteryAI::DemoStageAI_AttackNearbyStronghold) {
        WireRaider([this] { return SearchNearbyStronghold(); });
    } else if (behaviour == MysteryAI::DemoStageAI_AttackTeamStronghold) {
        WireRaider([this] { return GetLockTeamNearbyStronghold(); });
    }
    // These links are made for every behaviour, also for one that matches no branch above and so
    // gets no search here.
    mCampingState->AutoSearchTarget = false;
    mCampTransferState->CampingLeaveState = &mIdleState;
    mNextState = &mIdleState;
}

void AI_StageArmyUnit::WireGuard() {
    mIdleState.AutoExitTime = kRestTime;
    // Each rest ends with a move home, so a guard that was drawn away returns; at home it goes
    // back to resting.
    mIdleState.AutoExitState = &mBackHomeState;
    mIdleState.BattleStartState = &mBattleState;
    mIdleState.CheckChasingCondition = [this] { return SearchNearbyEnemyTroop(); };
    mIdleState.ChasingStartState = &mLockMoveState;
    mBattleState.FightBack = BattleState::emFightBackStrategy::Chasing;
    // An escaping target is followed, and once it is lost the guard goes home rather than resting
    // where the chase ended.
    mBattleState.TargetEscapeState = &mLockMoveState;
    mBattleState.PeaseExitState = &mIdleState;
    mLockMoveState.FocusSniperTarget = true;
    mLockMoveState.BattleExitState = &mBattleState;
    mLockMoveState.TargetLostExitState = &mBackHomeState;
    mBackHomeState.GetBackHomeHex = [this] { return GetHomeHex(); };
    mBackHomeState.IdleStartState = &mIdleState;
    mBackHomeState.BattleStartState = &mBattleState;

    // The search distance follows the army's own range type; for a type that is neither of the
    // two, the default of 3 stays. The search reads the member at each call, so setting it after
    // the lambda is early enough.
    const Orv::BattleDistance range = RangeTypeOf(*Data);
    if (range == Orv::BattleDistance::Melee)
        mArmySearchDistance = Orv::DataSystem::ParameterFloat(kMeleeSearchParameter);
    if (range == Orv::BattleDistance::Range)
        mArmySearchDistance = Orv::DataSystem::ParameterFloat(kRangedSearchParameter);
}

void AI_StageArmyUnit::WireRaider(State::Condition findCastle) {
    mIdleState.AutoExitTime = kRestTime;
    // Resting leads back to itself, so a raider that finds no castle stays put and searches on.
    mIdleState.AutoExitState = &mIdleState;
    mIdleState.CheckChasingCondition = std::move(findCastle);
    mIdleState.ChasingStartState = &mLockMoveState;
    mLockMoveState.BattleExitState = &mBattleState;
    mLockMoveState.TargetLostExitState = &mIdleState;
    mBattleState.FightBack = BattleState::emFightBackStrategy::Camping;
    mBattleState.PeaseExitState = &mIdleState;
}

// A raider also accepts castles, which its own searches pick; a guard looks for armies alone.
std::vector<Unit::EType> AI_StageArmyUnit::SearchCondition() const {
    switch (mBehaviour) {
        case MysteryAI::DemoStageAI_Stay:
            return {Unit::eArmy};
        case MysteryAI::DemoStageAI_AttackNearbyStronghold:
        case MysteryAI::DemoStageAI_AttackTeamStronghold:
            return {Unit::eArmy, Unit::eCastle};
        default:
            return AI_Behaviour_Base::SearchCondition();
    }
}

bool AI_StageArmyUnit::SearchNearbyStronghold() {
    // Measured from where the army is now, so a later search can pick another castle than the
    // first.
    return TrySetTarget(Database().GetNearestEnemyStronghold(Data->teamid(), WorldPosition()));
}

bool AI_StageArmyUnit::GetLockTeamNearbyStronghold() {
    // Limited to the strongholds of mTargetForce, even if another side's is nearer.
    return TrySetTarget(Database().GetNearestTeamStronghold(mTargetForce, WorldPosition()));
}

// Without events or a recorded spawn place, home is where the army stands, so the guard just holds
// its ground.
Orv::Vector3s AI_StageArmyUnit::GetHomeHex() const {
    const auto events = Database().WorldEvents();
    return events ? events->GetSpawnPos(Data->uid()).value_or(Data->pos()) : Data->pos();
}
