#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "ai/ai_unit_base.hpp"
#include "ai/stages/mystery_stage_data.hpp"

class AIManager;

// The AI of one player: it chooses an AI for each of the player's units, and ticks them in the order of their making.
class AIPlayerBase : public AIBase {
public:
    using UnitTable = std::map<Orv::Unit::EType, std::unordered_map<int, AIUnitPtr>>;

    AIPlayerBase(AIManager& manager, int64_t playerId) : AIBase(playerId), mManager(manager) {}

    bool IsAlive() const override { return true; }
    void Update() override;

    // A unit that got no AI is offered again at its next update.
    void UpdateMyUnit(const Orv::UnitPtr& unit);
    void RemoveMyUnit(int uid);
    // These two are true when this player holds the unit.
    bool SwitchUnitAI(Orv::Unit::EType kind, int uid, MysteryAI aiType);
    bool AssignNavAgent(const Orv::UnitPtr& unit);
    void ClearTarget(int uid);

    AIUnitPtr FindUnit(Orv::Unit::EType kind, int uid) const;
    std::vector<AIUnitPtr> GetUnitsByType(Orv::Unit::EType kind) const;
    const UnitTable& GetAllUnitAI() const { return mUnitDict; }

protected:
    // None leaves the unit without an AI.
    virtual AIUnitPtr CreateAIUnit(const Orv::UnitPtr& unit) = 0;
    virtual AIUnitPtr SpecifyAIUnit(const Orv::UnitPtr&, MysteryAI) { return nullptr; }

    virtual void OnMyUnitAdd(AIUnitBase&) {}
    virtual void OnMyUnitUpdate(AIUnitBase&, const Orv::UnitPtr&) {}
    virtual void OnMyUnitRemove(int /*uid*/) {}

    AIManager& mManager;

private:
    void Keep(const AIUnitPtr& unitAI);

    UnitTable mUnitDict;
    std::vector<AIUnitPtr> mUnitList;
};
