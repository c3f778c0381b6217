/*
 * Runs the state machine of a unit and lays the camp states over it, with helpers that the states
 * share for chasing and timed checks.
 */
#include "ai/behaviours/behaviour_base.hpp"

#include "ai/behaviours/fight_states.hpp"

AI_Behaviour_Base::AI_Behaviour_Base(const Orv::UnitPtr& unit)
    : AIUnitBase(unit->uid(), unit),
      mCampingState(std::make_unique<CampingState>(*this)),
      mCampTransferState(std::make_unique<CampTransferState>(*this)),
      mCampChangeState(std::make_unique<AutoCampChangeState>(*this)) {}

AI_Behaviour_Base::~AI_Behaviour_Base() = default;

void AI_Behaviour_Base::Update() {
    AIFunction::UpdateState(mCurrentState, mNextState);

    // Comes after the state's own update, so a camp overrides whatever that state has just
    // requested.
    State* forced = nullptr;
    if (Data->state() == Orv::Unit::eTransformer) {
        forced = mCampTransferState.get();
    } else if (Data->iscamp()) {
        forced = mCampingState.get();
    }
    if (forced && forced != mCurrentState) mNextState = forced;
}

void AI_Behaviour_Base::State::ChaseTarget() const {
    if (const Orv::UnitPtr target = mAI.Target()) mAI.SendChasingKill(target);
}

bool AI_Behaviour_Base::State::IsTargetBeyond(float distance) const {
    // With a distance of 10, the target is beyond from just over 11.
    return mAI.Target() && mAI.IsAlive() && mAI.DistanceTo(mAI.Target()) > distance * 1.1f;
}

void AI_Behaviour_Base::State::CheckRegularly(std::function<void()> check) {
    // The first check comes one interval after the call, and each run sets the timer for the next.
    SetTimer(kCheckInterval, [this, check = std::move(check)] {
        check();
        CheckRegularly(check);
    });
}
