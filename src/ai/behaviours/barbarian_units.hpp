#pragma once

#include "ai/behaviours/roaming_unit.hpp"

class AI_BarbarianUnit_Castle final : public AIUnitBase {
public:
    explicit AI_BarbarianUnit_Castle(const Orv::UnitPtr& unit) : AIUnitBase(unit->uid(), unit) {}

    void Update() override {}
};

// Roams and fights back, but never attacks first.
class AI_BarbarianUnit_Fighter final : public AI_RoamingUnit {
public:
    // Its monster row's action. Defenders and attackers alike pursue.
    enum class emStrategy { NoAI = 0, Defender = 1, Attacker = 2 };

    explicit AI_BarbarianUnit_Fighter(const Orv::UnitPtr& unit);

private:
    emStrategy mStrategy = emStrategy::Defender;
};
