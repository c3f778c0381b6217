#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "simserver/attributes/buffs.hpp"
#include "simserver/attributes/stronghold.hpp"
#include "simserver/uid_list.hpp"
#include "world/hex/hex_types.hpp"

namespace GameServerAttribute {

using Orv::Data::ArmyCategory;

// The local player's progress and every modifier of the world; reached through Database().AttributeManager().
// Only the local player has player-wide buffs: for anyone else they are 0, and adding them does nothing.
class GameAttribute {
public:
    struct BuffInfo {
        void AddToValue(int amount) { Value += amount; }
        bool operator==(const BuffInfo&) const = default;

        EffectType Type = EffectType::Inactive;
        int Value = 0;
    };

    enum class emRefreshWay { RoundWork, RemoveFromUnit, RemoveFromTech };

    // Posted, without data, when a hero, troop type or building is collected.
    static constexpr std::string_view NewCollectionGetMsg = "NewCollectionGet";

    // Drops all that belongs to one stage; cleared stages, collections and badges stay.
    void InitNewStage();
    // Once a second: timed buffs act, spent ones go, and the income is paid.
    void GoRound();

    // ---- Gold. Each change posts "UpdateGold".

    int PlayerGold() const { return gold; }
    int GoldAddPerSec() const { return goldAddPerSec_; }
    void SetGoldAddPerSec(int amount) { goldAddPerSec_ = amount; }
    void SetGold(int amount);
    // Stops at 0.
    void AddGold(int amount);
    // False, and no change, when there is too little.
    bool CostGold(int cost);
    bool IsGoldEnough(int amount) const { return gold >= amount; }

    // ---- Collections, stages, technologies and badges

    void CollectHero(int id) { Collect(HeroCollection, NewHeroGet, id); }
    void CollectSoldier(int id) { Collect(SoldierCollection, NewSoldierGet, id); }
    void CollectBuilding(int id) { Collect(BuildingCollection, NewBuildingGet, id); }
    bool IsCollectHero(int id) const { return Has(HeroCollection, id); }
    bool IsCollectSoldier(int id) const { return Has(SoldierCollection, id); }
    bool IsCollectBuilding(int id) const { return Has(BuildingCollection, id); }
    std::vector<int> NewGetHeros() const { return NewHeroGet; }
    std::vector<int> NewGetSoldiers() const { return NewSoldierGet; }
    std::vector<int> NewGetBuildings() const { return NewBuildingGet; }
    void ClearNewHeros() { NewHeroGet.clear(); }
    void ClearNewSoldiers() { NewSoldierGet.clear(); }
    void ClearNewBuildings() { NewBuildingGet.clear(); }

    std::vector<int> ClearedStages() const { return ClearedStage; }
    void StageClear(int stage) { AddOnce(ClearedStage, stage); }
    bool IsStageCleared(int stage) const { return Has(ClearedStage, stage); }
    bool IsStageOpen(int stage) const;

    // False when it is known already or has no row.
    bool LearnedTech(int techId);
    const std::vector<int>& GetLearnedTech() const { return mLearnedTech; }
    bool IsLearnedTech(int techId) const { return Has(mLearnedTech, techId); }

    // Awards it.
    void GetBadge(int badgeId);
    std::vector<int> Badges() const { return mBadges; }
    bool HasBadge(int badgeId) const { return Has(mBadges, badgeId); }

    // ---- Buffs (buff_keeping.cpp). Each changed total is posted.

    void AddLevelBuff(int64_t owner, int attributeId);
    void AddTechBuff(int64_t owner, int techId, int attributeId);
    void AddBadgeBuff(int64_t owner, int badgeId, int attributeId);
    void AddBuildingBuff(int buildingUid, int64_t owner, int attributeId);
    void AddArmyPassiveBuff(int armyUid, int64_t owner, int attributeId);
    void AddUnitToUnitBuff(int giverUid, int targetUid, int rounds, EffectType type, int value, int hpMax);

    // Every buff that the unit gave, to the player or to other units.
    void RemoveUnitBuff(int giverUid) { RefreshBuff(emRefreshWay::RemoveFromUnit, giverUid); }
    void RemoveTechBuff(int techId) { RefreshBuff(emRefreshWay::RemoveFromTech, techId); }
    // Badge buffs are left alone.
    void RefreshBuff(emRefreshWay way, int sourceId = 0);

    int GetPlayerBuffValue(int64_t playerId, EffectType type) const;
    int GetUnitBuffValue(int uid, EffectType type) const;
    int GetTotalBuffValue(int uid, int64_t owner, EffectType type) const;
    static int GetBuffValue(EffectType type, const BuffList& list);
    // The local player's totals, without those of gold.
    std::vector<BuffInfo> GetPlayerBuffTotalInfo() const;

    // ---- Table values with buffs applied (buff_formulas.cpp)

    float GetPlayerBuffAttackPower(int64_t playerId, float value, ArmyCategory category) const;
    float GetPlayerBuffDef(int64_t playerId, float value, ArmyCategory category) const;
    float GetPlayerBuffHealth(int64_t playerId, float value, ArmyCategory category) const;
    float GetPlayerBuffSpeed(int64_t playerId, float value, ArmyCategory category) const;
    int GetPlayerBuffTroopMax(int64_t playerId, int amount) const;

    float GetUnitBuffAttackPower(int uid, int64_t owner, float value, ArmyCategory category) const;
    float GetUnitBuffDef(int uid, int64_t owner, float value, ArmyCategory category) const;
    float GetUnitBuffHealth(int uid, int64_t owner, float value, ArmyCategory category) const;
    // World units a second: its confluence leader's speed, times its own final-speed buffs.
    float GetUnitBuffSpeed(int uid) const;

    // ---- Strongholds (stronghold_keeping.cpp). One that is not registered gives none, false or 0.

    void AddStronghold(int uid, int capacity);
    StrongholdPtr TryGetStronghold(int uid) const;
    bool CanAddBuilding(int buildingId, int strongholdUid, int subId) const;
    bool CanUpgradeBuilding(int buildingUid, int newSubId) const;
    void AddBuildingToStronghold(int buildingUid, int strongholdUid);
    void RemoveBuilding(int buildingUid);
    // Reads the building's rows anew, after its sub-building has changed.
    void UpgradeBuilding(int buildingUid);

    // -1, with a warning, when no stronghold holds it.
    int GetBelongStronghold(int buildingUid) const;
    std::optional<std::vector<int>> GetStrongholdBuildings(int uid) const;
    int GetStrongholdMainBuildingCount(int uid) const;
    // The free population and the capacity.
    std::optional<std::array<int, 2>> GetStrongholdPopulationInfo(int uid) const;
    int GetStrongholdGoldPerSec(int uid) const;
    // The castle's hex, then those of its buildings.
    std::vector<Vector2i> GetStrongholdFieldHexs(int uid) const;

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(ClearedStage, HeroCollection, SoldierCollection, BuildingCollection, NewHeroGet, NewSoldierGet,
                      NewBuildingGet, gold, goldAddPerSec_, mStrongholdGroup, mLearnedTech, mBadges, mBuff_Badge,
                      mBuff_Level, mBuff_WorkingOnUnit, mBuffChange_Player, mBuffChange_Unit);
    }

private:
    using MakeBuff = std::function<std::shared_ptr<Buff>(int value)>;

    static bool Has(const std::vector<int>& ids, int id);
    static bool AddOnce(std::vector<int>& ids, int id);
    static void Collect(std::vector<int>& collection, std::vector<int>& news, int id);
    static int GoldPerRound(int percentage, int plus);

    void CollectUnlockedBy(int techId);
    void RecountIncome();
    void AddPlayerBuffs(int64_t owner, int attributeId, BuffList& list, const MakeBuff& make);
    void RefreshUnitBuffs(int uid, emRefreshWay way, int sourceId);
    void SendBuffChange_Player();
    void SendBuffChange_Unit();
    int LevelBuffGivenBy(int uid, EffectType type) const;
    StrongholdPtr HolderOf(int buildingUid) const;

    std::vector<int> ClearedStage;
    std::vector<int> HeroCollection, SoldierCollection, BuildingCollection;
    // Collected since the player last looked.
    std::vector<int> NewHeroGet, NewSoldierGet, NewBuildingGet;
    int gold = 0;
    int goldAddPerSec_ = 0;
    std::vector<StrongholdPtr> mStrongholdGroup;
    std::vector<int> mLearnedTech;
    std::vector<int> mBadges;
    BuffList mBuff_Badge;
    // The player's other buffs: of the stage, of technologies, buildings and armies.
    BuffList mBuff_Level;
    Orv::UidList<BuffList> mBuff_WorkingOnUnit;
    // The totals that have changed and are yet to be posted.
    std::vector<EffectType> mBuffChange_Player;
    Orv::UidList<std::vector<EffectType>> mBuffChange_Unit;
};

}  // namespace GameServerAttribute
