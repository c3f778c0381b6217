/*
 * Holds one player's unit AIs in two containers: a list that gives the tick order and a table by
 * kind and uid for lookups. Keep adds to both, and removal or switching must take an AI out of
 * both.
 */
#include "ai/players/ai_player_base.hpp"

using Orv::Unit;
using Orv::UnitPtr;

void AIPlayerBase::Update() {
    // A unit's requests can add, remove and replace entries, its own included.
    for (size_t i = 0; i < mUnitList.size(); ++i) AIUnitPtr(mUnitList[i])->Update();
}

AIUnitPtr AIPlayerBase::FindUnit(Unit::EType kind, int uid) const {
    const auto ofKind = mUnitDict.find(kind);
    if (ofKind == mUnitDict.end()) return nullptr;
    const auto found = ofKind->second.find(uid);
    return found == ofKind->second.end() ? nullptr : found->second;
}

// Callers first make sure the uid is not held under this kind; otherwise the table would replace
// the old AI while the list kept it.
void AIPlayerBase::Keep(const AIUnitPtr& unitAI) {
    mUnitList.push_back(unitAI);
    mUnitDict[unitAI->Data->type()][unitAI->Data->uid()] = unitAI;
}

void AIPlayerBase::UpdateMyUnit(const UnitPtr& unit) {
    if (const AIUnitPtr known = FindUnit(unit->type(), unit->uid())) {
        // The hook runs before UpdateData, so it can compare the old data with the new.
        OnMyUnitUpdate(*known, unit);
        known->UpdateData(unit);
    } else if (const AIUnitPtr made = CreateAIUnit(unit)) {
        Keep(made);
        OnMyUnitAdd(*made);
    }
}

void AIPlayerBase::RemoveMyUnit(int uid) {
    for (auto& [kind, units] : mUnitDict) {
        const auto removed = units.extract(uid);
        if (!removed) continue;
        OnMyUnitRemove(uid);
        std::erase(mUnitList, removed.mapped());
    }
}

bool AIPlayerBase::SwitchUnitAI(Unit::EType kind, int uid, MysteryAI aiType) {
    const AIUnitPtr old = FindUnit(kind, uid);
    if (!old) return false;
    mUnitDict[kind].erase(uid);
    std::erase(mUnitList, old);
    // The new AI joins the end of the tick order. If none is made the unit has no AI, yet the
    // answer is still true.
    if (const AIUnitPtr made = SpecifyAIUnit(old->Data, aiType)) Keep(made);
    return true;
}

bool AIPlayerBase::AssignNavAgent(const UnitPtr& unit) {
    const AIUnitPtr unitAI = FindUnit(unit->type(), unit->uid());
    if (unitAI) unitAI->Data.SetAgent(unit.agent());
    return unitAI != nullptr;
}

void AIPlayerBase::ClearTarget(int uid) {
    for (const AIUnitPtr& unitAI : mUnitList) unitAI->CheckDeleteTarget(uid);
}

std::vector<AIUnitPtr> AIPlayerBase::GetUnitsByType(Unit::EType kind) const {
    std::vector<AIUnitPtr> units = mUnitList;
    std::erase_if(units, [kind](const AIUnitPtr& unitAI) { return unitAI->Data->type() != kind; });
    return units;
}
