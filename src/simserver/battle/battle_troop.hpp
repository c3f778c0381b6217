#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "data/rows/enums.hpp"
#include "proto/unit.hpp"

// A unit's record for as long as it is in battle: its strength as it was when it entered, and what has happened to it
// in this round. A change of hit points is negative for damage; an army's hit points are its soldiers.
class BattleTroop {
public:
    static constexpr int kNone = -1;

    using UseSkillAction = std::function<void(BattleTroop&, int skillId)>;
    using UpdateAction = std::function<void(int uid)>;
    using OccupyAction = std::function<void(int castleUid, int killerUid)>;

    // For loading; LoadUnit and SetActions complete it.
    BattleTroop() = default;
    // Also sets the unit's anger to its start value.
    BattleTroop(Orv::UnitPtr unit, UseSkillAction useSkillAction, UpdateAction addUnitUpdateListAct,
                OccupyAction occupyAct);

    // Binds a loaded record to its unit. False when that is gone: the record is then only fit to be removed.
    bool LoadUnit();
    void SetActions(UseSkillAction useSkillAction, UpdateAction addUnitUpdateListAct, OccupyAction occupyAct);

    const Orv::UnitPtr& UnitData() const { return mUnitData; }
    int UID() const { return mUnitData->uid(); }
    int64_t Owner() const { return mUnitData->owner(); }
    int Team() const { return mUnitData->teamid(); }
    Orv::Unit::EBattle BattleState() const { return mUnitData->battle(); }
    int BattleSoldiers() const { return mUnitData->hp(); }
    int AngerNow() const { return mUnitData->anger(); }
    bool IsBuilding() const;
    int AngerMax() const { return mUnitData->iscamp() ? mAngerMax_Camp : mAngerMax_Normal; }
    float CampAttackRatio() const { return mUnitData->iscamp() ? mCampAttackRatio : 1.0f; }
    float CampInjureRatio() const { return mUnitData->iscamp() ? mCampInjureRatio : 1.0f; }
    Engine::Vec3 WorldPosition() const;
    int64_t RoundDamage() const { return int64_t{mSkillDamage} + mNormalDamage; }
    int SkillDamage() const { return mSkillDamage; }

    // A troop that is drawn into a fight (`passiveSet`) sits out its next attack, unless it is a building.
    void SetTarget(int uid, bool passiveSet);
    // Reaching the maximum fires the skill before this returns.
    void SetAnger(int value);

    void InitRound();
    void ThisRoundAttack() { mOutputAttackThisRound = true; }
    void ThisRoundCounter() { mOutputCounterThisRound = true; }
    Orv::Unit::EBattle CheckFightingState() const;
    // Writes the round's outcome into the unit.
    void ApplyRoundDamage();
    void LeaveBattle();

    // What is left of a change after this troop's defence.
    int Defend(float hpPatch) const;
    // These collect for ApplyRoundDamage. After the fatal change of a round, all others are dropped.
    void AddAttackDamage(int attacker, float hpPatch);
    void AddCounterDamage(int from, float hpPatch);
    int AddSkillDamage(int from, float hpPatch);

    bool IsAllowAttack() const;
    bool IsAllowCounter() const;
    bool InAttackRange(const BattleTroop& other) const;
    bool IsOutOfAttackRange(float distance) const;
    bool IsMoveToOthers() const;
    bool CanAddSlowBuffToTarget(const BattleTroop& target) const;

    // Whether it adds to its target's surround count.
    bool IsSurroundCount() const;
    int SurroundCount() const { return mSurroundCount; }
    // Announces a count of two or more that is higher than the last.
    void SetLastSurroundCount(int count);
    bool NeedRearrangeAttackers(size_t count) const;
    // The points one unit away in these directions that can be reached.
    std::vector<Engine::Vec3> GetSurroundPos(std::span<const Engine::Vec3> directions) const;
    bool CanBeRearrangePos(const BattleTroop& target) const;
    void ArrangeSurroundPosition(Engine::Vec3 center, Engine::Vec3 point);

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(TargetUID, TotalSoldiers, AtkAvg, DefAvg, HpAvg, Def, mSkillDamage, mNormalDamage,
                      mCampAttackRatio, mCampInjureRatio, mSurroundCount, ArmyType, mAggressiveSkill_Normal,
                      mAggressiveSkill_Camp, mAngerMax_Normal, mAngerMax_Camp, mRecordUID, mBlockAttackRound,
                      mOutputAttackThisRound, mOutputCounterThisRound, mMurderer);
    }

    int TargetUID = kNone;
    // Full strength, which healing cannot pass.
    int TotalSoldiers = 0;
    // Of one soldier.
    int AtkAvg = 0;
    int DefAvg = 0;
    int HpAvg = 0;
    // The defence ratio.
    float Def = 0;
    Orv::Data::ArmyCategory ArmyType = Orv::Data::ArmyCategory::CannotProduce;

private:
    void InitBasicValue_Army();
    void InitBasicValue_Building();
    void TransferDamageAndCheckMurder(int from, int patch, int& damageType);
    void SendNormalDamageAndTarget() const;
    void SendSurround(int count) const;
    void QueueUpdate() const;

    bool IsTransforming() const { return mUnitData->state() == Orv::Unit::eTransformer; }
    // Camps, armies that are making or breaking camp, and buildings stay where they are.
    bool IsRooted() const { return mUnitData->iscamp() || IsTransforming() || IsBuilding(); }
    // Of the first troop entry; Unknow without one.
    Orv::BattleDistance RangeType() const;

    int mSkillDamage = 0;
    int mNormalDamage = 0;
    float mCampAttackRatio = 1;
    float mCampInjureRatio = 1;
    int mSurroundCount = 0;
    int mAggressiveSkill_Normal = kNone;
    int mAggressiveSkill_Camp = kNone;
    int mAngerMax_Normal = kNone;
    int mAngerMax_Camp = kNone;
    Orv::UnitPtr mUnitData;
    int mRecordUID = 0;
    UseSkillAction mUseSkillAct;
    UpdateAction mAddUnitUpdateListAct;
    OccupyAction mOccupyAct;
    int mBlockAttackRound = 0;
    bool mOutputAttackThisRound = false;
    bool mOutputCounterThisRound = false;
    int mMurderer = kNone;
};

using BattleTroopPtr = std::shared_ptr<BattleTroop>;
