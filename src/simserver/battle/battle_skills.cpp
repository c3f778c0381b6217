/*
 * Carries out a skill for a troop. UsingSkill goes through the skill's two pairs of target rule
 * and effect set; for each, SelectSkillTargets fills mSkillTargetList and ApplySkillEffect rolls
 * the effects on each unit found. Troops in battle collect the change for their round, while
 * bystanders take it at once and are queued for publishing. The results of both pairs go out
 * together at the end.
 */
#include <algorithm>

#include "data/data_system.hpp"
#include "data/rows/skill_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"

using namespace Orv;
using namespace Orv::Data;
using Engine::Vec3;
namespace Log = Engine::Log;

namespace {

using Candidate = UnitGrid::Candidate;

// Rolls each effect for one target: hands out the buffs, and sums the changes that act at once.
float RollEffects(const BattleTroop& user, const BattleTroop& target, const EffectSetJsonData& set) {
    const auto byUsersStrength = [&](int power) {
        return BattleSimulator::GetSkillHpPatch(user.UID(), user.Owner(), user.ArmyType, user.AtkAvg,
                                                user.BattleSoldiers(), user.CampAttackRatio(), power);
    };

    // Immediate effects add up before they reach the target: -1000 from the user's strength and a
    // direct +300 give one change of -700.
    float change = 0;
    for (const EffectSetData& effect : set.Effects()) {
        // Rolled anew for each effect and each target, so one use of a skill may take hold on some
        // units and not on others.
        if (!effect.Dice()) continue;
        const auto giveBuff = [&](int value) {
            Database().AttributeManager().AddUnitToUnitBuff(user.UID(), target.UID(), set.Rounds(), effect.Type, value,
                                                            target.TotalSoldiers);
        };
        switch (effect.Type) {
            case EffectType::HpPatchImmediately:
                change += byUsersStrength(effect.Param);
                break;
            case EffectType::HpPatchImmediately_Directly:
                change += static_cast<float>(effect.Param);
                break;
            case EffectType::HpPatchContinuity:
                // The amount is settled when the buff is given, from the user's soldiers and the
                // target's defence at this moment. Later losses do not change the value handed
                // over.
                giveBuff(target.Defend(byUsersStrength(effect.Param)));
                break;
            case EffectType::HpPatchContinuity_Directly:
                giveBuff(target.Defend(static_cast<float>(effect.Param)));
                break;
            // Other kinds of effect pass their parameter on as it stands, without the user's
            // strength or the target's defence.
            default:
                giveBuff(effect.Param);
        }
    }
    return change;
}

}  // namespace

void BattleSimulator::UsingSkill(BattleTroop& user, int skillID) {
    const auto skill = DataSystem::GetData<SkillJsonData>(skillID);
    if (!skill) return;

    std::vector<SkillResult> results;
    for (const auto& [targetId, effectId] : {std::pair(skill->TargetType_1(), skill->EffectID_1()),
                                             std::pair(skill->TargetType_2(), skill->EffectID_2())}) {
        // A target id of 0 marks an unused pair and is skipped silently, while an id without a row
        // is logged as an error.
        if (targetId == 0) continue;
        const auto targetJson = DataSystem::GetData<TargetJsonData>(targetId);
        const auto effectJson = DataSystem::GetData<EffectSetJsonData>(effectId);
        if (targetJson && effectJson) {
            ApplySkillEffect(user, *targetJson, *effectJson, results);
        } else {
            Log::Error("[BattleSimulator] skill {} lacks its target {} or effect set {}", skillID, targetId, effectId);
        }
    }
    // Sent even when nobody was hit. A unit reached by both pairs appears twice, once for each
    // change.
    SendSkillResult(user.UID(), skillID, results);
}

void BattleSimulator::ApplySkillEffect(BattleTroop& user, const TargetJsonData& targetJson,
                                       const EffectSetJsonData& effectJson, std::vector<SkillResult>& results) {
    SelectSkillTargets(user, targetJson);
    // The list is moved out of the member first, so the loop stays valid if something it sets off
    // selects targets for another skill.
    for (const UnitPtr& unit : std::exchange(mSkillTargetList, {})) {
        const BattleTroopPtr inBattle = FindTroop(unit->uid());
        const BattleTroopPtr troop =
            inBattle ? inBattle
                     : std::make_shared<BattleTroop>(unit, nullptr, nullptr,
                                                     std::bind_front(&BattleSimulator::AddToOccupyList, this));
        // The value reported and applied below is the one AddSkillDamage returns, not the raw sum
        // of the rolls.
        const int applied = troop->AddSkillDamage(user.UID(), RollEffects(user, *troop, effectJson));

        SkillResult& result = results.emplace_back();
        result.set_uid(unit->uid());
        result.set_hppatch(applied);

        // A bystander has no round of its own to take the change in.
        if (inBattle) continue;
        const int hp = Engine::TruncateToInt(static_cast<double>(unit->hp()) + applied);
        // Healing stops at the full number of soldiers: 900 with +200 and a total of 1000 gives
        // 1000. Damage is not limited here; SettleUnits deals with a queued unit that falls below
        // 1.
        unit->set_hp(applied > 0 ? std::min(hp, troop->TotalSoldiers) : hp);
        AddToUpdateUnitList(unit->uid());
    }
}

void BattleSimulator::SelectSkillTargets(const BattleTroop& user, const TargetJsonData& targetJson) {
    mSkillTargetList.clear();
    const SkillTargeting kind = targetJson.TargetSelect();
    // A kind outside this span leaves the list empty, so the effect reaches nobody. The comparison
    // relies on the order of the enumerators, which matters when one is added.
    if (kind < SkillTargeting::CurrentTargetCircle || kind > SkillTargeting::MultipleAlly) return;

    // The first target is taken without checking range or filter, and it uses up one of the
    // allowed targets. Ally skills start with the user, the others with its current target.
    const int firstUid = kind == SkillTargeting::MultipleAlly ? user.UID() : user.TargetUID;
    const UnitPtr first = Database().GetUnit(firstUid);
    if (!first) return Log::Warning("[BattleSimulator] the skill of {} has lost its target {}", user.UID(), firstUid);
    mSkillTargetList.push_back(first);

    const Vec3 origin = user.WorldPosition();
    const Vec3 aim = GetWorldPosition(first);
    const auto isEnemy = [&](const Candidate& one) {
        // Both must differ: a unit of the same owner or of the same team is spared.
        return one.unit->owner() != user.Owner() && one.unit->teamid() != user.Team();
    };
    switch (kind) {
        case SkillTargeting::CurrentTargetCircle:
            return TargetFilter(targetJson, aim, isEnemy);
        case SkillTargeting::MultipleTarget_Circle:
            return TargetFilter(targetJson, origin, isEnemy);
        case SkillTargeting::MultipleTarget_Sector: {
            const Vec3 facing = Engine::Normalized(aim - origin);
            // The limit falls in a straight line with the angle: 180 gives 0, the half circle in
            // front, and 360 gives -1, all around. An angle of 90 gives 0.5, which admits units up
            // to 60 degrees to either side.
            const float threshold = (static_cast<float>(targetJson.Param_2()) * -0.5f) / 90.0f + 1.0f;
            return TargetFilter(targetJson, origin, [&](const Candidate& one) {
                return isEnemy(one) && glm::dot(Engine::Normalized(one.position - origin), facing) >= threshold;
            });
        }
        case SkillTargeting::MultipleAlly:
            return TargetFilter(targetJson, origin, [&](const Candidate& one) {
                return one.unit->owner() == user.Owner() && one.unit->teamid() == user.Team();
            });
    }
}

void BattleSimulator::TargetFilter(const TargetJsonData& targetJson, Vec3 center,
                                   const std::function<bool(const Candidate&)>& filter) {
    const int most = targetJson.MaxTargets();
    // With a maximum of 1 the first target is enough, and the search is skipped.
    if (std::ssize(mSkillTargetList) >= most) return;
    // Within an attack phase the first skill that needs the candidates builds them and later ones
    // reuse them. Outside it units may have moved, so they are collected anew for each search.
    if (!skillCandidates_ || !inAttackPhase_) {
        skillCandidates_.emplace(
            Database().GetUnitsByType({Unit::eArmy, Unit::eBarbarian, Unit::eNPCArmy, Unit::eCastle}));
    }

    for (const Candidate* one : skillCandidates_->Within(center, static_cast<float>(targetJson.Param_1()))) {
        const UnitPtr& unit = one->unit;
        // The candidates may date from earlier in the phase, so hit points and presence in the
        // database are checked now. The first target is passed over because it is already in the
        // list.
        if (unit == mSkillTargetList.front() || unit->hp() < 1 || !Database().IsStored(unit) || !filter(*one)) continue;
        mSkillTargetList.push_back(unit);
        // When more units qualify than are allowed, the order in which Within yields them decides
        // who is hit.
        if (std::ssize(mSkillTargetList) >= most) return;
    }
}

void BattleSimulator::SendSkillResult(int user, int skillID, const std::vector<SkillResult>& results) {
    // Outside a running game the same results are written to the log as one entry, with a line for
    // each unit.
    if (IsGameRunning()) return Network::SocketSimulate::SendSkill(user, skillID, results);
    std::string line = fmt::format("{0} 使用技能 {1}", user, skillID);
    for (const SkillResult& result : results) line += fmt::format("\n{0} 血量變更 {1}", result.uid(), result.hppatch());
    Log::Info("{}", line);
}
