// Every notification runs listeners that may start and end battles or delete units, so each step walks a copy of its
// list and looks the troops up again.
#include <algorithm>

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "engine/base/guard.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"

using namespace Orv;
using namespace Orv::Data;
using Engine::Vec3;

namespace {

// A surround point this far from the attacker, or farther, is not used.
constexpr float kFarthestSurroundPoint = 1000;

template <class T>
std::vector<int> UidsOf(const UidList<T>& list) {
    std::vector<int> uids;
    uids.reserve(list.size());
    for (const auto& entry : list) uids.push_back(entry.first);
    return uids;
}

float AttackPowerOf(const BattleTroop& troop) {
    return BattleSimulator::GetAttackPower(troop.UID(), troop.Owner(), troop.ArmyType, troop.AtkAvg,
                                           troop.BattleSoldiers(), troop.CampAttackRatio());
}

// A link survives as long as either side can reach the other, so a long-range attacker may go on
// fighting a target that cannot answer. It ends when both are out of range, when they share a team
// or when either unit is gone from the database.
bool LinkHolds(const BattleTroop& target, const BattleTroop& attacker) {
    if (!Database().GetUnit(target.UID()) || !Database().GetUnit(attacker.UID())) return false;
    const float distance = glm::distance(attacker.WorldPosition(), target.WorldPosition());
    return !(attacker.IsOutOfAttackRange(distance) && target.IsOutOfAttackRange(distance)) &&
           attacker.Team() != target.Team();
}

}  // namespace

void BattleSimulator::Defeat(const UnitPtr& unit) {
    if (unit->type() != Unit::eCastle) return unit->set_state(Unit::eBroken);
    const auto building = DataSystem::GetData<BuildingJsonData>(unit->id());
    const auto fullHp = static_cast<float>(building ? building->buildingHp() : 0);
    // With a share of 0.25 and 5001 building hit points the castle is left with 1250, as the
    // fraction is dropped. Without a data row the full value counts as 0.
    unit->set_hp(Engine::FloorToInt(OCCUPY_RECOVER() * fullHp));
}

void BattleSimulator::AddToUpdateUnitList(int uid) {
    mNeedUpdateUnitList.Add(uid);
}

void BattleSimulator::AddToOccupyList(int strongholdUID, int killerUID) {
    const auto known = std::ranges::find(mOccupyStrongholds, strongholdUID, &std::pair<int, int>::first);
    if (known == mOccupyStrongholds.end()) {
        mOccupyStrongholds.emplace_back(strongholdUID, killerUID);
    } else {
        // The latest killer replaces the earlier one, while the castle keeps its place in the
        // order.
        known->second = killerUID;
    }
}

void BattleSimulator::GoRound() {
    if (PauseRound) return;
    // A listener may reset the world, which lets go of this simulator.
    const std::shared_ptr<BattleSimulator> self = weak_from_this().lock();
    Database().AttributeManager().GoRound();

    // The lists are kept after a round ends, and Transfer includes them, so they are emptied as
    // the next one starts.
    mRoundTroopList.clear();
    mRoundRemoveList.clear();
    mNeedUpdateUnitList = {};
    mOccupyStrongholds.clear();

    CheckLinks();
    // Removal waits until the links have been checked, so CheckLinks can name troops without
    // taking them out under its own feet. A uid named twice is harmless: RemoveBattle returns when
    // the troop is no longer found.
    for (const int uid : mRoundRemoveList) RemoveBattle(uid);

    mRoundTroopList = UidsOf(mAllBattleTroops);
    // Holding the troops themselves keeps them alive through the round, so one that is removed
    // from battle during the attack phase still gets its ApplyRoundDamage call.
    std::vector<BattleTroopPtr> troops;
    for (const auto& [uid, troop] : mAllBattleTroops) troops.push_back(troop);

    AttackPhase();
    ArrangeSurroundPos();
    // Damage is applied after the whole attack phase, from the latest troop to enter to the
    // earliest. RemoveBattle may take out several troops at once without disturbing this walk,
    // which uses the separate list.
    for (auto troop = troops.rbegin(); troop != troops.rend(); ++troop) {
        (*troop)->ApplyRoundDamage();
        if ((*troop)->BattleSoldiers() < 1) RemoveBattle((*troop)->UID());
    }
    SettleUnits();
}

void BattleSimulator::CheckLinks() {
    for (const int uid : UidsOf(mAllBattleTroops)) {
        const BattleTroopPtr troop = FindTroop(uid);
        if (!troop) continue;
        // With no entry in the links nobody attacks this troop, so one that is moving elsewhere
        // has no reason to stay.
        if (!mBattleLinkage.Find(uid) && troop->IsMoveToOthers()) mRoundRemoveList.push_back(uid);
        for (const int attackerUid : AttackersOf(uid)) {
            const BattleTroopPtr attacker = FindTroop(attackerUid);
            if (!attacker || LinkHolds(*troop, *attacker)) continue;
            // Troops with another attacker are turned at once inside BreakLinkage; those without
            // one are just noted here and stay findable until the check is done.
            for (const int leaving : BreakLinkage(troop, attacker)) mRoundRemoveList.push_back(leaving);
        }
        troop->InitRound();
    }
}

void BattleSimulator::AttackPhase() {
    inAttackPhase_ = true;
    skillCandidates_.reset();
    // Runs however the phase is left. The shared candidates hold positions, which stop being true
    // once units move again.
    const Engine::AtScopeEnd phaseEnd([this] {
        inAttackPhase_ = false;
        skillCandidates_.reset();
    });

    for (const int uid : UidsOf(mBattleLinkage)) {
        const BattleTroopPtr target = FindTroop(uid);
        if (!target) continue;
        std::vector<BattleTroopPtr> attackers;
        for (const int attackerUid : AttackersOf(uid)) {
            if (BattleTroopPtr attacker = FindTroop(attackerUid)) attackers.push_back(std::move(attacker));
        }

        // Taken once before the first blow, so the target answers each attacker of this round with
        // the same power.
        const float counterPower = AttackPowerOf(*target);
        // Must come before the strikes, which read the count for their bonus. It also brings in
        // the first attacker, which JoinAttackers leaves uncounted.
        target->SetLastSurroundCount(static_cast<int>(std::ranges::count_if(attackers, &BattleTroop::IsSurroundCount)));
        for (const BattleTroopPtr& attacker : attackers) {
            if (attacker->IsAllowAttack() && attacker->InAttackRange(*target)) Strike(*attacker, *target, counterPower);
        }
    }
}

void BattleSimulator::Strike(BattleTroop& attacker, BattleTroop& target, float counterPower) {
    // Power and bonus are read before anger is raised, so nothing set off by the calls below can
    // alter this blow. An attack of -1000 with a bonus of 1.25 adds -1250.
    const float attack = AttackPowerOf(attacker);
    const float bonus = GetGroupAttackBonus(target.SurroundCount());
    attacker.SetAnger(Engine::TruncateToInt(static_cast<double>(attacker.AngerNow()) + ATTACK_ANGER));
    attacker.ThisRoundAttack();
    target.AddAttackDamage(attacker.UID(), attack * bonus);

    if (const EffectSetJsonData* slow = attacker.CanAddSlowBuffToTarget(target) ? MELEE_SLOW_BUFF() : nullptr) {
        // Taking the first effect is valid because MELEE_SLOW_BUFF gives null for a set without
        // effects. Further effects in the set are not used here.
        const EffectSetData& effect = slow->Effects().front();
        Database().AttributeManager().AddUnitToUnitBuff(attacker.UID(), target.UID(), slow->Rounds(), effect.Type,
                                                        effect.Param, target.TotalSoldiers);
    }
    // The target's own range decides whether it can answer. The counter-attack gets no group
    // bonus.
    if (target.IsAllowCounter() && target.InAttackRange(attacker)) {
        attacker.AddCounterDamage(target.UID(), counterPower);
        target.ThisRoundCounter();
    }
}

void BattleSimulator::ArrangeSurroundPos() {
    mSurroundArrangement = {};
    // Forward, turned about the vertical axis a step at a time.
    for (auto i = std::ssize(mSurroundDir); i < mMaxSurroundPos; ++i) {
        const float yaw = static_cast<float>(i) * 360.0f / static_cast<float>(mMaxSurroundPos) * Engine::kDegToRad;
        mSurroundDir.emplace_back(std::sin(yaw), 0.0f, std::cos(yaw));
    }
    for (const auto& [uid, attackers] : mBattleLinkage) {
        const BattleTroopPtr target = FindTroop(uid);
        if (target && target->NeedRearrangeAttackers(attackers.size())) ArrangeAround(*target, attackers);
    }
}

void BattleSimulator::ArrangeAround(const BattleTroop& target, const std::vector<int>& attackers) {
    // Each point costs a path, so they are looked for only once somebody wants one.
    std::optional<std::vector<Vec3>> freePoints;
    for (auto uid = attackers.rbegin(); uid != attackers.rend(); ++uid) {
        const BattleTroopPtr attacker = FindTroop(*uid);
        // Placed attackers and the targets they stand around are both in the arrangement. Skipping
        // them keeps two troops that fight each other from both moving to surround the other in
        // one pass.
        if (!attacker || mSurroundArrangement.members.contains(*uid) || !attacker->CanBeRearrangePos(target)) continue;
        if (!freePoints) freePoints = target.GetSurroundPos(mSurroundDir);

        const auto distanceTo = [from = attacker->WorldPosition()](Vec3 point) { return glm::distance(from, point); };
        const auto nearest = std::ranges::min_element(*freePoints, {}, distanceTo);
        // The end check comes first because no free point may be left. As this is the nearest
        // point, one that is too far means the others are as well, and it stays free for the next
        // attacker.
        if (nearest == freePoints->end() || distanceTo(*nearest) >= kFarthestSurroundPoint) continue;

        attacker->ArrangeSurroundPosition(target.WorldPosition(), *nearest);
        // A point serves one attacker. It is erased after its position has been used, since
        // erasing invalidates the iterator.
        freePoints->erase(nearest);
        mSurroundArrangement.Add(*uid);
        mSurroundArrangement.Add(target.UID());
    }
}

void BattleSimulator::SettleUnits() {
    // A castle's killer may have died in the same round, and is about to be deleted.
    std::vector<std::pair<int, int64_t>> newOwners;
    for (const auto& [castle, killerUid] : mOccupyStrongholds) {
        if (const UnitPtr killer = Database().GetUnit(killerUid)) newOwners.emplace_back(castle, killer->owner());
    }

    // Listeners may add to the list.
    for (size_t i = 0; i < mNeedUpdateUnitList.order.size(); ++i) {
        const UnitPtr unit = Database().GetUnit(mNeedUpdateUnitList.order[i]);
        if (!unit) continue;
        // Comes before publishing, so that what is sent already shows the broken state or the
        // castle's restored hit points.
        if (unit->hp() < 1) Defeat(unit);
        if (!IsGameRunning()) return;
        Network::SocketSimulate::Publish(unit);
    }
    // Castles change hands last, with the owners noted at the start, after the loop has restored
    // the hit points of fallen castles on the update list.
    for (const auto& [castle, owner] : newOwners) Database().OccupyStronghold(castle, owner);
}
