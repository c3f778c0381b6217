/*
 * Keeps the record of who fights whom as two maps: uid to troop, and a target's uid to the uids
 * attacking it, while each troop's TargetUID points the other way. AddBattle writes both
 * directions together, BreakLinkage ends one attack and names the troops left without an opponent,
 * and RemoveBattle takes a troop out and deals with those that were attacking it. Attacker lists
 * are mostly read through AttackersOf, which copies, because turning one troop to a new target
 * edits the lists being walked.
 */
#include <algorithm>

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/battle/battle_simulator.hpp"

using namespace Orv;
namespace Log = Engine::Log;

namespace {

bool Holds(const std::vector<int>& uids, int uid) {
    return std::ranges::find(uids, uid) != uids.end();
}

bool IsStructure(const UnitPtr& unit) {
    return unit->type() == Unit::eBuilding || unit->type() == Unit::eCastle;
}

// Logs the reason when they may not.
bool MayFight(const UnitPtr& attacker, const UnitPtr& target) {
    for (const UnitPtr& unit : {attacker, target}) {
        if (IsTroop(unit->type()) || IsStructure(unit)) continue;
        Log::Info("{0} Type = {1} Can't Join Battle.", unit->uid(), TypeName(unit->type()));
        return false;
    }
    for (const UnitPtr& unit : {attacker, target}) {
        if (unit->hp() >= 1 && unit->state() != Unit::eBroken) continue;
        Log::Info("{0} Dead, Can't Join Battle.", unit->uid());
        return false;
    }
    if (!IsStructure(target)) return true;
    // A structure needs a data row to be attacked: without one it is refused just like an
    // unattackable one. The attacker's own row is not consulted.
    const auto building = DataSystem::GetData<Data::BuildingJsonData>(target->id());
    if (building && building->battleType() != BuildingAttackType::Unattackable) return true;
    Log::Info("Building {0} (id:{1}) Unattackable, Can't Join Battle.", target->uid(), target->id());
    return false;
}

}  // namespace

void BattleSimulator::Init() {
    // The map is taken out and refilled in its old order, so empty entries, repeated uids and
    // troops whose own UID differs from their key fall away.
    Orv::UidList<BattleTroopPtr> loaded = std::exchange(mAllBattleTroops, {});
    std::vector<int> gone;
    for (const auto& [uid, troop] : loaded) {
        if (!troop || FindTroop(uid)) continue;
        const bool bound = troop->LoadUnit();
        if (troop->UID() != uid) continue;
        mAllBattleTroops.Add(uid, Enlist(troop));
        // A troop that found no unit is stored for now, because RemoveBattle must be able to find
        // it to take its links along and turn its attackers elsewhere.
        if (!bound) gone.push_back(uid);
    }

    // Everything else relies on the links naming only troops in battle.
    for (const auto& [uid, attackers] : std::exchange(mBattleLinkage, {})) {
        if (!FindTroop(uid)) continue;
        std::vector<int>& kept = mBattleLinkage.FindOrAdd(uid);
        for (const int attacker : attackers) {
            // Drops self-attacks, attackers that did not survive the loop above, and repeats. With
            // troops 3 and 7 loaded, a list of {7, 7, 3, 9} under 3 becomes {7}.
            if (attacker != uid && FindTroop(attacker) && !Holds(kept, attacker)) kept.push_back(attacker);
        }
    }
    // Has to wait until the links are rebuilt, since RemoveBattle reads them to decide who turns
    // and who leaves.
    for (const int uid : gone) RemoveBattle(uid);
    mMaxSurroundPos = Engine::Clamp(mMaxSurroundPos, 1, kSurroundDirections);
}

// The callbacks hold a plain pointer to this simulator, so a troop must not use them once the
// simulator is gone.
BattleTroopPtr BattleSimulator::Enlist(BattleTroopPtr troop) {
    troop->SetActions(std::bind_front(&BattleSimulator::UsingSkill, this),
                      std::bind_front(&BattleSimulator::AddToUpdateUnitList, this),
                      std::bind_front(&BattleSimulator::AddToOccupyList, this));
    return troop;
}

BattleTroopPtr BattleSimulator::FindTroop(int uid) const {
    const BattleTroopPtr* troop = mAllBattleTroops.Find(uid);
    return troop ? *troop : nullptr;
}

std::vector<int> BattleSimulator::AttackersOf(int uid) const {
    const std::vector<int>* attackers = mBattleLinkage.Find(uid);
    return attackers ? *attackers : std::vector<int>();
}

bool BattleSimulator::AddBattle(const UnitPtr& attacker, const UnitPtr& target) {
    if (!attacker || !target || !MayFight(attacker, target)) return false;
    const bool distinct = attacker->uid() != target->uid();
    // New troops are made even for units already fighting; the overload below then works with the
    // stored ones in their place.
    BattleTroopPtr attacking = Enlist(std::make_shared<BattleTroop>(attacker, nullptr, nullptr, nullptr));
    BattleTroopPtr attacked = Enlist(std::make_shared<BattleTroop>(target, nullptr, nullptr, nullptr));
    AddBattle(std::move(attacking), std::move(attacked));
    return distinct;
}

void BattleSimulator::AddBattle(BattleTroopPtr attacker, BattleTroopPtr target) {
    if (!attacker || !target || attacker->UID() == target->UID()) return;

    if (const BattleTroopPtr stored = FindTroop(attacker->UID())) {
        attacker = stored;
        const int previous = attacker->TargetUID;
        // A troop that changes target must leave the old list, or it would count as attacking two
        // troops. An emptied entry is erased as well, because CheckLinks and BreakLinkage ask
        // whether the entry exists.
        if (previous != target->UID()) {
            LeaveAttackers(previous, attacker->UID());
            mBattleLinkage.EraseIf(previous, [](const std::vector<int>& attackers) { return attackers.empty(); });
        }
    } else {
        mAllBattleTroops.Add(attacker->UID(), attacker);
    }
    attacker->SetTarget(target->UID(), false);

    // A target already in battle keeps its own target, so just one direction is linked. If 7
    // attacks 3 while 3 fights 5, 7 joins the list of 3 and the list of 7 is left alone.
    if (const BattleTroopPtr stored = FindTroop(target->UID())) return JoinAttackers(*stored, *attacker);

    // A target that is new to battle fights back. It is stored before anything is posted.
    mAllBattleTroops.Add(target->UID(), target);
    target->SetTarget(attacker->UID(), true);
    JoinAttackers(*target, *attacker);
    JoinAttackers(*attacker, *target);
}

void BattleSimulator::JoinAttackers(BattleTroop& target, const BattleTroop& attacker) {
    std::vector<int>* attackers = mBattleLinkage.Find(target.UID());
    if (!attackers) {
        // The first attacker is counted only by the next attack phase.
        mBattleLinkage.Add(target.UID(), {attacker.UID()});
    } else if (!Holds(*attackers, attacker.UID())) {
        attackers->push_back(attacker.UID());
        // Keeps the count current between attack phases: with two counted attackers, a third that
        // counts makes it 3. The next AttackPhase counts afresh.
        if (attacker.IsSurroundCount()) target.SetLastSurroundCount(target.SurroundCount() + 1);
    }
}

// May leave an empty list behind; erasing the entry is up to the caller.
void BattleSimulator::LeaveAttackers(int target, int attacker) {
    if (std::vector<int>* attackers = mBattleLinkage.Find(target)) std::erase(*attackers, attacker);
}

// Picks the earliest attacker to have joined, other than the one passed over. If there is none,
// the troop keeps its present target.
void BattleSimulator::TurnToAnotherAttacker(const BattleTroopPtr& troop, int passedOver) {
    for (const int uid : AttackersOf(troop->UID())) {
        if (uid != passedOver) return AddBattle(troop, FindTroop(uid));
    }
}

// Removes nobody itself: CheckLinks gathers the uids for later, while the overload taking uids
// removes them at once. An attacker that has already turned elsewhere gives an empty result, so a
// stale link does no harm.
std::vector<int> BattleSimulator::BreakLinkage(const BattleTroopPtr& target, const BattleTroopPtr& attacker) {
    const int t = target->UID();
    const int a = attacker->UID();
    if (!mBattleLinkage.Find(t) || attacker->TargetUID != t) return {};

    const std::vector<int> onAttacker = AttackersOf(a);
    if (onAttacker.empty()) return {a};

    if (!Holds(onAttacker, t)) {
        TurnToAnotherAttacker(attacker, t);
        // Turning the attacker has just taken it off the target's list, so an empty list here
        // means it was the last one.
        return AttackersOf(t).empty() ? std::vector{t} : std::vector<int>();
    }

    // The two were fighting each other. Each stays in battle only if somebody else attacks it.
    std::vector<int> leaving;
    // With 3 attacked by {7, 9} and 7 by {3}, breaking 7's attack makes 7 leave and 3 turn to 9.
    // Both sizes still include the opponent, hence the comparison with one, and the target's list
    // must be read before the attacker turns, which would shorten it.
    const bool attackerStays = onAttacker.size() > 1;
    if (!attackerStays) leaving.push_back(a);
    if (AttackersOf(t).size() > 1) {
        TurnToAnotherAttacker(target, a);
    } else {
        leaving.push_back(t);
    }
    if (attackerStays) TurnToAnotherAttacker(attacker, t);
    return leaving;
}

void BattleSimulator::BreakLinkage(int target, int attacker) {
    const BattleTroopPtr attacked = FindTroop(target);
    const BattleTroopPtr attacking = FindTroop(attacker);
    if (!attacked || !attacking) return;
    for (const int uid : BreakLinkage(attacked, attacking)) RemoveBattle(uid);
}

void BattleSimulator::RemoveBattle(int uid) {
    const BattleTroopPtr leaving = FindTroop(uid);
    if (!leaving) return;

    const std::vector<int> attackers = AttackersOf(uid);
    // Erased before the attackers are handled, so that none of them can be linked to the leaving
    // troop again through this list.
    mBattleLinkage.Erase(uid);
    for (const int attackerUid : attackers) {
        const BattleTroopPtr attacker = FindTroop(attackerUid);
        if (!attacker) continue;
        LeaveAttackers(attackerUid, uid);
        // An attacker that nobody else attacks leaves too. Having no attackers of its own, it sets
        // off no further removals.
        if (AttackersOf(attackerUid).empty()) {
            attacker->LeaveBattle();
            mAllBattleTroops.Erase(attackerUid);
            mBattleLinkage.Erase(attackerUid);
        } else if (attacker->TargetUID == uid) {
            TurnToAnotherAttacker(attacker, uid);
        }
    }

    // Still needed when the leaving troop was attacking somebody who did not attack it back, as
    // the loop above did not touch that list.
    LeaveAttackers(leaving->TargetUID, uid);
    leaving->LeaveBattle();
    mAllBattleTroops.Erase(uid);
}

void BattleSimulator::ClearAllTroops() {
    for (const auto& [uid, troop] : mAllBattleTroops) troop->LeaveBattle();
    mAllBattleTroops.Clear();
    mBattleLinkage.Clear();
}
