/*
 * Carries one unit through the rounds of a battle. Its strength is averaged from the data tables
 * on entry; after that, signed changes of hit points pile up in two sums, one for skills and one
 * for ordinary blows. InitRound clears the sums, the damage methods pass each change through
 * Defend before adding it, and ApplyRoundDamage writes the total into the unit. A fatal blow is
 * noticed while the sums are still filling, before the unit's hit points have changed.
 */
#include "simserver/battle/battle_troop.hpp"

#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/battle_range.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

using namespace Orv;
using namespace Orv::Data;
using Engine::Vec3;
namespace Log = Engine::Log;

namespace {

// Table ratios are in thousandths: a DamageRatio of 1250 becomes 1.25.
constexpr float kPerMille = 0.001f;

int SaturatedSum(int a, int b) {
    // As doubles, two ints add exactly where int arithmetic could overflow.
    return Engine::TruncateToInt(static_cast<double>(a) + b);
}

bool IsOnWalkableHex(Vec3 point) {
    const auto hex = HexUtility::Position2Hex(point);
    return DataSystem::WorldManager().IsHexWalkable(hex.x, hex.y);
}

}  // namespace

BattleTroop::BattleTroop(UnitPtr unit, UseSkillAction useSkillAction, UpdateAction addUnitUpdateListAct,
                         OccupyAction occupyAct)
    : mUnitData(std::move(unit)), mRecordUID(mUnitData->uid()) {
    // The actions come last, so that the starting anger fires no skill.
    IsBuilding() ? InitBasicValue_Building() : InitBasicValue_Army();
    SetActions(std::move(useSkillAction), std::move(addUnitUpdateListAct), std::move(occupyAct));
}

void BattleTroop::SetActions(UseSkillAction useSkillAction, UpdateAction addUnitUpdateListAct, OccupyAction occupyAct) {
    mUseSkillAct = std::move(useSkillAction);
    mAddUnitUpdateListAct = std::move(addUnitUpdateListAct);
    mOccupyAct = std::move(occupyAct);
}

bool BattleTroop::LoadUnit() {
    mUnitData = Database().GetUnit(mRecordUID);
    if (mUnitData) return true;
    // An empty unit with the right uid stands in, because UID() and the other accessors
    // dereference mUnitData unchecked.
    mUnitData = UnitPtr::Make();
    mUnitData->set_uid(mRecordUID);
    return false;
}

void BattleTroop::InitBasicValue_Army() {
    if (mUnitData->arms().empty()) {
        Log::Warning("無法初始化部隊{0}資料！", UID());
        return;
    }

    float attackSum = 0, defenceSum = 0, hpSum = 0;
    for (const Arms& entry : mUnitData->arms()) {
        const auto soldier = DataSystem::GetData<SoldierJsonData>(entry.id());
        if (!soldier) {
            Log::Error("[BattleTroop] unit {} has the unknown soldier {}", UID(), entry.id());
            continue;
        }
        // The 64-bit amount makes the products below 64-bit too, so they are not bound by the int
        // limit.
        const int64_t amount = entry.amount();
        TotalSoldiers = SaturatedSum(TotalSoldiers, entry.amount());
        attackSum += static_cast<float>(soldier->Atk() * amount);
        defenceSum += static_cast<float>(soldier->Def() * amount);
        hpSum += static_cast<float>(soldier->HP() * amount);

        // The first entry alone decides the camp ratios, the camp skill and the army type; later
        // ones only add to the sums.
        const bool first = &entry == &mUnitData->arms(0);
        if (const auto camp = first ? DataSystem::GetData<CampJsonData>(soldier->CampID()) : nullptr) {
            mCampAttackRatio = static_cast<float>(camp->DamageRatio()) * kPerMille;
            mCampInjureRatio = static_cast<float>(camp->SufferRatio()) * kPerMille;
            mAggressiveSkill_Camp = camp->SkillID();
            mAngerMax_Camp = camp->SkillCD() * BattleSimulator::ATTACK_ANGER;
            ArmyType = soldier->armyType();
        }
    }

    // Weighted by head count: 100 soldiers with attack 10 and 300 with attack 30 give (1000 +
    // 9000) / 400 = 25.
    const auto average = [this](float sum) { return Engine::RoundToInt(sum / static_cast<float>(TotalSoldiers)); };
    AtkAvg = average(attackSum);
    DefAvg = average(defenceSum);
    HpAvg = average(hpSum);
    const float neutral = BattleSimulator::DEFEND_VALUE();
    const auto defence = static_cast<float>(DefAvg);
    // Defence becomes a signed ratio around the neutral value, rounded to thousandths. With a
    // neutral value of 100, an average of 300 gives 200 / 400 = 0.5, 100 gives 0, and 50 gives -50
    // / 150, kept as -0.333.
    Def = static_cast<float>(Engine::RoundToInt((defence - neutral) / (neutral + defence) * 1000.0f)) * kPerMille;

    if (!mUnitData->heros().empty()) {
        if (const auto hero = DataSystem::GetData<HeroJsonData>(mUnitData->heros(0))) {
            mAngerMax_Normal = hero->Skill_1_Cost();
            mAggressiveSkill_Normal = hero->Skill_1();
        } else {
            Log::Error("[BattleTroop] unit {} has the unknown hero {}", UID(), mUnitData->heros(0));
        }
    }
    SetAnger(0);
}

void BattleTroop::InitBasicValue_Building() {
    ArmyType = ArmyCategory::Unknow;
    HpAvg = 1;
    const auto building = DataSystem::GetData<BuildingJsonData>(mUnitData->id());
    if (!building) {
        Log::Error("[BattleTroop] unit {} is the unknown building {}", UID(), mUnitData->id());
        // Without a row, the current hit points serve as full strength, which ApplyRoundDamage
        // needs as its upper limit.
        TotalSoldiers = BattleSoldiers();
        return;
    }
    TotalSoldiers = building->buildingHp();
    Def = static_cast<float>(building->resistanceRate()) * kPerMille;
    mAngerMax_Normal = mAngerMax_Camp = building->skillCD() * BattleSimulator::ATTACK_ANGER;
    mAggressiveSkill_Normal = mAggressiveSkill_Camp = building->skillID();
    // A building starts one ATTACK_ANGER short of its maximum, so a single gain of that size fires
    // its skill.
    SetAnger(AngerMax() - BattleSimulator::ATTACK_ANGER);
}

bool BattleTroop::IsBuilding() const {
    return mUnitData->type() == Unit::eBuilding || mUnitData->type() == Unit::eCastle;
}

Vec3 BattleTroop::WorldPosition() const {
    return BattleSimulator::GetWorldPosition(mUnitData);
}

BattleDistance BattleTroop::RangeType() const {
    if (!IsTroop(mUnitData->type()) || mUnitData->arms().empty()) return BattleDistance::Unknow;
    const auto soldier = DataSystem::GetData<SoldierJsonData>(mUnitData->arms(0).id());
    return soldier ? soldier->RangeType() : BattleDistance::Unknow;
}

void BattleTroop::QueueUpdate() const {
    if (mAddUnitUpdateListAct) mAddUnitUpdateListAct(UID());
}

void BattleTroop::SetTarget(int uid, bool passiveSet) {
    // This precedes the early return: being drawn in blocks the next attack even if target and
    // state stay the same.
    if (passiveSet && !IsBuilding()) mBlockAttackRound = 1;
    const Unit::EBattle state = CheckFightingState();
    if (uid == TargetUID && state == BattleState()) return;
    TargetUID = uid;
    mUnitData->set_attacktargetuid(uid);
    mUnitData->set_battle(state);
    QueueUpdate();
}

void BattleTroop::SetAnger(int value) {
    mUnitData->set_anger(Engine::Clamp(value, 0, AngerMax()));
    // The value is clamped first, so an overshoot counts as full. Anger is not spent here: it
    // stays at the maximum until InitRound clears it, and another call that leaves it there fires
    // the skill again.
    if (AngerMax() > 0 && AngerNow() >= AngerMax() && mUseSkillAct) {
        mUseSkillAct(*this, mUnitData->iscamp() ? mAggressiveSkill_Camp : mAggressiveSkill_Normal);
    }
}

void BattleTroop::InitRound() {
    mSkillDamage = mNormalDamage = 0;
    mOutputAttackThisRound = mOutputCounterThisRound = false;
    mMurderer = kNone;
    if (AngerNow() >= AngerMax() || IsTransforming()) SetAnger(0);
}

Unit::EBattle BattleTroop::CheckFightingState() const {
    // An attack outranks a counter when the troop did both.
    return mOutputAttackThisRound ? Unit::eFighting : mOutputCounterThisRound ? Unit::eCounter : Unit::eHold;
}

void BattleTroop::ApplyRoundDamage() {
    // Counts the block down without going below zero: 1 becomes 0, and 0 stays 0.
    mBlockAttackRound = std::max(1, mBlockAttackRound) - 1;
    const Unit::EBattle state = BattleState() == Unit::ePeace ? Unit::ePeace : CheckFightingState();
    // Healing and damage are netted before the clamp: 500 of 600 soldiers with +200 from skills
    // and -50 from blows come to 650, stored as 600. The sums are not cleared here, so a second
    // call without InitRound in between would apply them again.
    const auto hp = static_cast<int>(Engine::Clamp<int64_t>(BattleSoldiers() + RoundDamage(), 0, TotalSoldiers));
    if (mUnitData->attacktargetuid() != TargetUID || state != BattleState() || hp != BattleSoldiers() ||
        mOutputAttackThisRound || mOutputCounterThisRound) {
        mUnitData->set_battle(state);
        mUnitData->set_hp(hp);
        mUnitData->set_attacktargetuid(TargetUID);
        QueueUpdate();
        SendNormalDamageAndTarget();
    }
    // From here CheckFightingState answers eHold, so a troop that stays idle next round drops out
    // of its fighting state then.
    mOutputAttackThisRound = mOutputCounterThisRound = false;
}

void BattleTroop::SendNormalDamageAndTarget() const {
    if (BattleSimulator::IsGameRunning()) {
        Network::SocketSimulate::SendHurt(UID(), mNormalDamage, TargetUID);
    } else {
        Log::Info("{0} 受到傷害 {1} 攻擊對象為 {2}", UID(), mNormalDamage, TargetUID);
    }
}

void BattleTroop::LeaveBattle() {
    mUnitData->set_battle(Unit::ePeace);
    mUnitData->set_attacktargetuid(kNone);
    TargetUID = kNone;
    // A barbarian recovers, but not one that is dead, or has taken its fatal blow in this round.
    if (mUnitData->type() == Unit::eBarbarian && BattleSoldiers() >= 1 && mMurderer == kNone) {
        mUnitData->set_hp(TotalSoldiers);
    }
    QueueUpdate();
}

int BattleTroop::Defend(float hpPatch) const {
    return BattleSimulator::GetDefendResult(UID(), Owner(), ArmyType, hpPatch, IsBuilding(), Def, HpAvg,
                                            CampInjureRatio());
}

void BattleTroop::AddAttackDamage(int attacker, float hpPatch) {
    TransferDamageAndCheckMurder(attacker, Defend(hpPatch), mNormalDamage);
}

void BattleTroop::AddCounterDamage(int from, float hpPatch) {
    TransferDamageAndCheckMurder(from, Defend(hpPatch), mNormalDamage);
}

int BattleTroop::AddSkillDamage(int from, float hpPatch) {
    const int defended = Defend(hpPatch);
    TransferDamageAndCheckMurder(from, defended, mSkillDamage);
    // The caller gets the defended change itself, even if it was dropped after a fatal blow or
    // replaced by DamageToOne.
    return defended;
}

void BattleTroop::TransferDamageAndCheckMurder(int from, int patch, int& damageType) {
    if (mMurderer != kNone) return;
    // `damageType` is whichever sum is being filled. DamageToOne turns every change into -1,
    // healing included.
    damageType = SaturatedSum(damageType, Database().BattleManager()->DamageToOne ? -1 : patch);
    // Both sums count towards death: with 100 soldiers, -60 from skills and -40 from blows leave
    // 0.
    if (BattleSoldiers() + RoundDamage() > 0) return;

    // Set before the callback, so that damage arriving from within it is dropped. The unit still
    // has its old hit points at this point.
    mMurderer = from;
    if (mUnitData->type() == Unit::eCastle && mOccupyAct) mOccupyAct(UID(), from);
    if (BattleSimulator::IsGameRunning()) {
        Network::SocketSimulate::SendKill(UID(), from);
    } else {
        Log::Info("{0} 被 {1} 殺害", UID(), from);
    }
}

bool BattleTroop::IsAllowAttack() const {
    return !IsTransforming() && !IsMoveToOthers() && mBlockAttackRound <= 0;
}

bool BattleTroop::IsAllowCounter() const {
    // Unlike an attack, a counter is not held back by marching or by mBlockAttackRound.
    if (IsTransforming()) return false;
    if (!IsBuilding()) return true;
    const auto building = DataSystem::GetData<BuildingJsonData>(mUnitData->id());
    return building && building->battleType() == BuildingAttackType::Counter;
}

bool BattleTroop::InAttackRange(const BattleTroop& other) const {
    // Only this troop's own range counts, so one troop may reach another that cannot reach back.
    return glm::distance(WorldPosition(), other.WorldPosition()) <= BattleRange::AttackRange(mUnitData);
}

bool BattleTroop::IsOutOfAttackRange(float distance) const {
    return BattleRange::LeaveBattleDistance(mUnitData) < distance;
}

bool BattleTroop::IsMoveToOthers() const {
    // A march towards the current target does not count, which lets a pursuer attack on the move.
    return mUnitData->state() == Unit::eMarch && mUnitData->snipe_target_uid() != TargetUID;
}

bool BattleTroop::CanAddSlowBuffToTarget(const BattleTroop& target) const {
    // InitBasicValue_Building sets Unknow, so this test keeps buildings from being slowed.
    return target.ArmyType != ArmyCategory::Unknow && RangeType() == BattleDistance::Melee && !mUnitData->iscamp();
}

bool BattleTroop::IsSurroundCount() const {
    return !IsRooted() && RangeType() != BattleDistance::Range;
}

void BattleTroop::SetLastSurroundCount(int count) {
    // The count is stored even when it falls, so the sequence 3, 2, 3 announces 3 twice.
    if (count > 1 && mSurroundCount < count) SendSurround(count);
    mSurroundCount = count;
}

void BattleTroop::SendSurround(int count) const {
    Log::Info("{0} 被夾擊 {1} !", UID(), count > 2 ? fmt::format("x{}", count) : "");
    Network::SocketSimulate::SendSurround(UID(), count);
}

bool BattleTroop::NeedRearrangeAttackers(size_t count) const {
    return count > 0 && mUnitData->state() != Unit::eMarch;
}

std::vector<Vec3> BattleTroop::GetSurroundPos(std::span<const Vec3> directions) const {
    const Vec3 center = WorldPosition();
    const Engine::NavigationAgent* agent = mUnitData.agent();
    std::vector<Vec3> points;
    for (const Vec3& direction : directions) {
        const Vec3 point = center + direction;
        // With an agent the point needs a path; without one, only the hex beneath it is checked.
        // Failing points are left out, so the result need not line up with `directions`.
        if (agent ? agent->FindPath(point).Found() : IsOnWalkableHex(point)) points.push_back(point);
    }
    return points;
}

bool BattleTroop::CanBeRearrangePos(const BattleTroop& target) const {
    return IsSurroundCount() && InAttackRange(target);
}

// `point` gives only the direction from `center`. With a chasing distance of 1.5, center (0, 0, 0)
// and point (0, 0, 1) give (0, 0, 1.5).
void BattleTroop::ArrangeSurroundPosition(Vec3 center, Vec3 point) {
    if (IsRooted()) return;
    *mUnitData->mutable_next_pos() =
        ToVector3s(center + Engine::Normalized(point - center) * BattleRange::ChasingStartDistance(mUnitData));
}
