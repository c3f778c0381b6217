/*
 * Holds the states of a unit that rests, walks or follows a leader. Entering a state usually sends
 * its order and resets its flags or clocks; later ticks compare the unit's record or position with
 * that order and request an exit. The resting and wandering states also note where a fight began,
 * which is where BackHomeState returns by default.
 */
#include "ai/behaviours/move_states.hpp"

#include "simserver/database/simulate_db_manager.hpp"
#include "world/hex/hex_utility.hpp"

using Orv::Data::Database;

namespace {

// A unit this near a place is there, and one that covers less than this in a second is stuck.
constexpr float kCloseEnough = 1;
constexpr float kStuckCheckInterval = 1;
constexpr float kMarchAgainInterval = 2;

}  // namespace

std::string AI_Behaviour_Base::IdleState::Description() const {
    return CheckChasingCondition ? mAI.GetDescription("搜尋中...") : State::Description();
}

void AI_Behaviour_Base::IdleState::OnEnter() {
    mAI.SetTarget(nullptr);
    mIdleDone = false;
    SetTimer(AutoExitTime, [this] { mIdleDone = true; });
}

void AI_Behaviour_Base::IdleState::OnUpdate() {
    // A rest that has run out still waits for the unit to stand idle.
    if (mIdleDone && IsIdle()) Request(AutoExitState);

    // Being attacked goes before chasing, and either replaces the exit requested above. Without a
    // BattleStartState an attack goes unnoticed here.
    const bool attacked = BattleStartState && InBattle();
    if (!attacked && !(CheckChasingCondition && CheckChasingCondition())) return;
    mAI.mBattleStartPos = mAI.NowPos();
    Request(attacked ? BattleStartState : ChasingStartState);
}

void AI_Behaviour_Base::RandomMoveState::OnEnter() {
    mCheckState = false;
    const Vector2i here = HexUtility::Position2Hex(ToVector3(mAI.NowPos()));
    mAI.SendMarch(AIFunction::RandomSelectWalkHex(here, MoveRange, true));
    // Just after the order the record may still say idle, which would pass for an arrival; the
    // pause gives the march time to show.
    SetTimer(kCheckInterval, [this] { mCheckState = true; });
}

void AI_Behaviour_Base::RandomMoveState::OnUpdate() {
    if (mCheckState && IsIdle()) Request(MoveEndState);

    const bool attacked = BattleStartState && InBattle();
    if (!attacked && !(CheckChasingCondition && CheckChasingCondition())) return;
    mAI.mBattleStartPos = mAI.NowPos();
    if (State* next = attacked ? BattleStartState : ChasingStartState) Request(next);
}

void AI_Behaviour_Base::BackHomeState::OnEnter() {
    const std::optional<Orv::Vector3s> home = GetBackHomeHex ? GetBackHomeHex() : mAI.mBattleStartPos;
    mCheckState = false;
    // With no home, or one within reach already, no march is sent, and the unit goes on to rest
    // after the pause.
    if (home && glm::distance(ToVector3(*home), mAI.WorldPosition()) > kCloseEnough) mAI.SendMarch(*home);
    SetTimer(kCheckInterval, [this] { mCheckState = true; });
}

void AI_Behaviour_Base::BackHomeState::OnUpdate() {
    if (mCheckState && IsIdle()) Request(IdleStartState);
    // Tested second, so a fight wins over having arrived.
    if (InBattle()) Request(BattleStartState);
}

std::string AI_Behaviour_Base::LockMoveState::Description() const {
    if (!mAI.Target()) return State::Description();
    return mAI.GetDescription("鎖定移動中...目標:" + std::to_string(mAI.Target()->uid()));
}

void AI_Behaviour_Base::LockMoveState::OnEnter() {
    mCheckMarchTime = 0;
    ChaseTarget();
}

void AI_Behaviour_Base::LockMoveState::OnUpdate() {
    mCheckMarchTime += Engine::Time::Delta();
    if (!mAI.IsTargetLegal(mAI.Target())) return Request(TargetLostExitState);
    // With FocusSniperTarget set and unit 7 named by the order, a fight against unit 5 does not
    // end the march; one against unit 7 does.
    if (InBattle() && (!FocusSniperTarget || Record().attacktargetuid() == Record().snipe_target_uid())) {
        return Request(BattleExitState);
    }
    // An idle unit has stopped short of its target, so it is sent off again to where the target is
    // now. OnEnter also resets the clock, which keeps these orders at least two seconds apart.
    if (mCheckMarchTime >= kMarchAgainInterval && IsIdle()) OnEnter();
}

void AI_Behaviour_Base::MoveToHexState::OnEnter() {
    mNextCheckStuckTime = Engine::Time::Now() + kStuckCheckInterval;
    mLastWorldPosRecord = mAI.WorldPosition();
    mAI.SendMarch(TargetHex);
}

void AI_Behaviour_Base::MoveToHexState::OnUpdate() {
    // Arrival is tested first, or a unit standing on its goal would pass for stuck.
    if (IsReachTargetHex()) {
        Request(ReachHexExitState);
    } else if (IsStuck()) {
        Request(StuckExitState);
    }
}

bool AI_Behaviour_Base::MoveToHexState::IsReachTargetHex() const {
    return glm::distance(mAI.WorldPosition(), HexUtility::Hex2Position(TargetHex)) <= kCloseEnough;
}

bool AI_Behaviour_Base::MoveToHexState::IsStuck() {
    if (Engine::Time::Now() < mNextCheckStuckTime) return false;
    mNextCheckStuckTime = Engine::Time::Now() + kStuckCheckInterval;
    const Engine::Vec3 position = mAI.WorldPosition();
    // Stores the new position and measures from the previous one: 0.6 covered since the last check
    // is stuck, 3 is not.
    return glm::distance(position, std::exchange(mLastWorldPosRecord, position)) < kCloseEnough;
}

void AI_Behaviour_Base::SearchForMasterState::OnEnter() {
    mSendUnite = false;
    MasterUID = -1;
}

void AI_Behaviour_Base::SearchForMasterState::OnUpdate() {
    // The condition is asked last and has to come before the send, as it fills in MasterUID.
    if (mSendUnite || !UniteEnterState || !CheckUniteCondition || !CheckUniteCondition()) return;
    // Allows one request per visit; set before sending, because the answer may arrive during the
    // call.
    mSendUnite = true;
    mAI.SendUnite(Record().uid(), MasterUID, [this](const auto&) { Request(UniteEnterState); });
}

void AI_Behaviour_Base::UniteState::OnEnter() {
    mMaster = Database().GetUnit(Record().parentuid());
}

void AI_Behaviour_Base::UniteState::OnUpdate() {
    // The database is asked first, so the fields are read only from a leader that it still stores.
    const bool leaderless =
        !Database().IsStored(mMaster) || mMaster->hp() <= 0 || mMaster->state() == Orv::Unit::eBroken;
    if (UniteExitState && leaderless) Request(UniteExitState);
}
