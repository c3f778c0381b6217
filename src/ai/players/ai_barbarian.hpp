#pragma once

#include "ai/players/ai_player_base.hpp"
#include "data/csv_loader.hpp"

// The barbarians. A second into each world scene they make up their numbers from the top of the birth list.
class AI_Barbarian final : public AIPlayerBase {
public:
    // How their fighters roam, from the parameter table: steps of a walk, and seconds of rest and of pursuit.
    static inline int UnitMoveRange = 0;
    static inline float UnitIdleTime = 0;
    static inline float UnitChasingTime = 0;

    AI_Barbarian(AIManager& manager, int64_t playerId);

    void Update() override;

private:
    class StateBase : public AIState<AI_Barbarian> {
    public:
        using AIState::AIState;

    private:
        void OnUpdate() override;
    };

    class ProduceState final : public StateBase {
    public:
        using StateBase::StateBase;
        std::string Description() const override { return "生兵狀態"; }

    private:
        void OnEnter() override;
    };

    class IdleState final : public StateBase {
    public:
        using StateBase::StateBase;
        std::string Description() const override { return "待機狀態"; }
    };

    AIUnitPtr CreateAIUnit(const Orv::UnitPtr& unit) override;
    void Refill();

    ProduceState mProduceState{*this};
    IdleState mIdleState{*this};
    AIState<AI_Barbarian>* mCurrentState = nullptr;
    AIState<AI_Barbarian>* mNextState = &mProduceState;
    std::vector<CsvLoader::BarbarianCSV> mBornInfo;
};
