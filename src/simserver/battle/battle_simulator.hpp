#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "simserver/battle/battle_troop.hpp"
#include "simserver/database/unit_grid.hpp"
#include "simserver/uid_list.hpp"

namespace Orv::Data {
class EffectSetJsonData;
class TargetJsonData;
}  // namespace Orv::Data

// Resolves every fight of the world, a round at a time. Each troop in battle has one target, which is in battle too and
// lists it among its attackers. The order in which troops and lists entered decides the order of all that happens.
class BattleSimulator : public std::enable_shared_from_this<BattleSimulator> {
public:
    // What one attack adds to a troop's anger.
    static constexpr int ATTACK_ANGER = 100;

    BattleSimulator() = default;
    // The troops call back into the simulator that holds them.
    BattleSimulator(const BattleSimulator&) = delete;
    BattleSimulator& operator=(const BattleSimulator&) = delete;

    // After a load: binds the troops to the database's units, and drops those whose unit is gone, with their links.
    void Init();

    // ---- Who fights whom (battle_links.cpp)

    // False when the battle is refused. Both units' anger starts again, also when they are fighting already.
    bool AddBattle(const Orv::UnitPtr& attacker, const Orv::UnitPtr& target);
    void AddBattle(BattleTroopPtr attacker, BattleTroopPtr target);

    // Ends one attack, turning the two to their other attackers. Gives the uids that have nobody left to fight.
    std::vector<int> BreakLinkage(const BattleTroopPtr& target, const BattleTroopPtr& attacker);
    // Also removes those.
    void BreakLinkage(int target, int attacker);

    void RemoveBattle(int uid);
    void ClearAllTroops();

    // From a target's uid to its attackers, in the order in which they joined.
    const Orv::UidList<std::vector<int>>& BattleLinkage() const { return mBattleLinkage; }
    const Orv::UidList<BattleTroopPtr>& AllBattleTroops() const { return mAllBattleTroops; }
    // None for a unit that is not in battle.
    BattleTroopPtr FindTroop(int uid) const;

    // ---- The round (battle_round.cpp). It also runs the attribute engine's round.

    void GoRound();
    void ArrangeSurroundPos();
    void AddToUpdateUnitList(int uid);
    void AddToOccupyList(int strongholdUID, int killerUID);
    // Breaks a unit that has no hit points left. A castle is never broken: it keeps a share of its strength.
    static void Defeat(const Orv::UnitPtr& unit);

    // ---- Skills (battle_skills.cpp)

    void UsingSkill(BattleTroop& user, int skillID);

    // ---- The formulas (battle_rules.cpp). Powers are zero or negative, as damage is.

    static float GetAttackPower(int attacker, int64_t attackerOwner, Orv::Data::ArmyCategory armyType, int atkAvg,
                                int soldiers, float campAttackRatio);
    static float GetGroupAttackBonus(int count);
    // A power of -200 gives one attack; a positive one heals.
    static float GetSkillHpPatch(int attacker, int64_t attackerOwner, Orv::Data::ArmyCategory armyType, int atkAvg,
                                 int soldiers, float campAttackRatio, int skillPower);
    static int GetDefendResult(int defender, int64_t defenderOwner, Orv::Data::ArmyCategory armyType, float hpPatch,
                               bool isbuilding, float def, int hpAvg, float campInjureRatio);

    // From the parameter table, read at first use. Dropped, they are read again at the next use.
    static void DropSharedTables();
    static float ATTACK_VALUE();
    static float DEFEND_VALUE();
    static float OCCUPY_RECOVER();

    // Where the unit is at this moment, which for a marching army is ahead of its stored position.
    static Engine::Vec3 GetWorldPosition(const Orv::UnitPtr& unit);

    // A tool that drives rounds outside the game turns this off: hurts, skills and kills are then logged, not posted.
    static bool IsGameRunning();
    static void SetGameRunning(bool running);

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(mBattleLinkage, mAllBattleTroops, mRoundRemoveList, mRoundTroopList, mNeedUpdateUnitList,
                      mOccupyStrongholds, PauseRound, DamageToOne, mMaxSurroundPos, mSurroundArrangement);
    }

    // Developer switches: no rounds at all, and every change of hit points being -1.
    bool PauseRound = false;
    bool DamageToOne = false;

private:
    static constexpr int kSurroundDirections = 8;

    // Each uid once, in the order of its first adding.
    struct UidSequence {
        void Add(int uid) {
            if (members.insert(uid).second) order.push_back(uid);
        }

        template <class Stream>
        void Transfer(Stream& stream) {
            stream.Fields(order);
            members = {order.begin(), order.end()};
        }

        std::vector<int> order;
        std::unordered_set<int> members;
    };

    static const Orv::Data::EffectSetJsonData* MELEE_SLOW_BUFF();

    BattleTroopPtr Enlist(BattleTroopPtr troop);
    std::vector<int> AttackersOf(int uid) const;
    void JoinAttackers(BattleTroop& target, const BattleTroop& attacker);
    void LeaveAttackers(int target, int attacker);
    void TurnToAnotherAttacker(const BattleTroopPtr& troop, int passedOver);

    void CheckLinks();
    void AttackPhase();
    void Strike(BattleTroop& attacker, BattleTroop& target, float counterPower);
    void ArrangeAround(const BattleTroop& target, const std::vector<int>& attackers);
    void SettleUnits();

    void ApplySkillEffect(BattleTroop& user, const Orv::Data::TargetJsonData& targetJson,
                          const Orv::Data::EffectSetJsonData& effectJson, std::vector<Orv::SkillResult>& results);
    void SelectSkillTargets(const BattleTroop& user, const Orv::Data::TargetJsonData& targetJson);
    void TargetFilter(const Orv::Data::TargetJsonData& targetJson, Engine::Vec3 center,
                      const std::function<bool(const UnitGrid::Candidate&)>& filter);
    static void SendSkillResult(int user, int skillID, const std::vector<Orv::SkillResult>& results);

    Orv::UidList<std::vector<int>> mBattleLinkage;
    Orv::UidList<BattleTroopPtr> mAllBattleTroops;
    std::vector<int> mRoundRemoveList;
    std::vector<int> mRoundTroopList;
    UidSequence mNeedUpdateUnitList;
    // Each fallen castle's uid with its killer's.
    std::vector<std::pair<int, int>> mOccupyStrongholds;
    Orv::UnitList mSkillTargetList;
    int mMaxSurroundPos = kSurroundDirections;
    std::vector<Engine::Vec3> mSurroundDir;
    UidSequence mSurroundArrangement;

    // Nobody moves during an attack phase, so its skills share one of these.
    std::optional<UnitGrid> skillCandidates_;
    bool inAttackPhase_ = false;
};
