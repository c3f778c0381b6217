#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ai/ai_unit_base.hpp"

// A unit AI that runs a state machine. Each kind has the states that it needs as members, and connects their exits. A
// unit that camps is forced into the camp states, whatever its own machine is doing.
class AI_Behaviour_Base : public AIUnitBase {
public:
    // Base of the states below. An exit is another state of the same owner, or none.
    class State : public AIState<AI_Behaviour_Base> {
    public:
        using Condition = std::function<bool()>;

        State(AI_Behaviour_Base& owner, std::string_view name) : AIState(owner), name_(name) {}
        std::string Description() const override { return mAI.GetDescription(std::string(name_)); }

    protected:
        // How long a march has to get under way, and how often a fight is looked at.
        static constexpr float kCheckInterval = 0.2f;

        // For the next tick. The last request wins, and none withdraws the earlier ones.
        void Request(State* state) const { mAI.mNextState = state; }

        const Orv::Unit& Record() const { return *mAI.Data; }
        bool InBattle() const { return Record().battle() != Orv::Unit::ePeace; }
        bool IsIdle() const { return Record().state() == Orv::Unit::eIdle; }
        bool IsMarching() const { return Record().state() == Orv::Unit::eMarch; }
        bool IsTransforming() const { return Record().state() == Orv::Unit::eTransformer; }

        void Halt() const { mAI.SendMarch(mAI.NowPos()); }
        void ChaseTarget() const;
        // With a tenth to spare, so that a unit at the very limit does not keep starting off.
        bool IsTargetBeyond(float distance) const;
        // Runs `check` at that interval for the rest of the visit.
        void CheckRegularly(std::function<void()> check);

    private:
        std::string_view name_;
    };

    // Defined in move_states.hpp and fight_states.hpp.
    class IdleState;
    class RandomMoveState;
    class BackHomeState;
    class LockMoveState;
    class MoveToHexState;
    class SearchForMasterState;
    class UniteState;
    class IdiotState;
    class BattleState;
    class ChasingState;
    class CannonState;
    class CampingState;
    class CampTransferState;
    class AutoCampChangeState;

    explicit AI_Behaviour_Base(const Orv::UnitPtr& unit);
    ~AI_Behaviour_Base() override;

    void Update() override;
    virtual std::string GetDescription(std::string stateName) const { return stateName; }

    // In thousandths.
    Orv::Vector3s NowPos() const { return ToVector3s(WorldPosition()); }

protected:
    AIState<AI_Behaviour_Base>* mCurrentState = nullptr;
    AIState<AI_Behaviour_Base>* mNextState = nullptr;
    // Where it was when it last left its rest for a fight.
    std::optional<Orv::Vector3s> mBattleStartPos;

    const std::unique_ptr<CampingState> mCampingState;
    const std::unique_ptr<CampTransferState> mCampTransferState;
    const std::unique_ptr<AutoCampChangeState> mCampChangeState;
};
