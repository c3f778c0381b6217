/*
 * Turns army figures into hit point changes and holds the tuning values behind them.
 * GetAttackPower gives a negative power, which the group bonus or GetSkillHpPatch scales, and
 * GetDefendResult converts such a value into the change for one defender. The tuning comes from
 * the parameter table in one go at first use and is shared by all simulators, as is the switch for
 * a running game. GetWorldPosition picks the most current source for a unit's place.
 */
#include <array>
#include <optional>

#include "data/data_system.hpp"
#include "data/rows/skill_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/battle_range.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using namespace Orv;
using namespace Orv::Data;

namespace {

// Rows of the parameter table.
constexpr int kFirstGroupBonus = 26;
constexpr int kSoldierExponent = 33;
constexpr int kNeutralDefence = 34;
constexpr int kMeleeSlowEffectSet = 48;
constexpr int kFallenCastleShare = 50;

// Negative like the powers themselves, so that dividing by it keeps damage negative and turns a
// positive skill power into healing.
constexpr float kPowerOfOneAttack = -200.0f;

struct Tuning {
    Tuning() {
        BattleRange::CheckLoadJson();
        // The table holds whole thousandths: 500 becomes an exponent of 0.5. The neutral defence
        // is taken unscaled.
        attackExponent = DataSystem::ParameterFloat(kSoldierExponent) / 1000.0f;
        neutralDefence = static_cast<float>(DataSystem::ParameterInt(kNeutralDefence));
        fallenCastleShare = static_cast<float>(DataSystem::ParameterInt(kFallenCastleShare)) / 1000.0f;
        // Index 0 keeps its zero, so no counted attackers means no bonus. Rows 26 to 32 fill
        // indices 1 to 7.
        for (int attackers = 1; attackers < std::ssize(GROUP_ATTACK); ++attackers) {
            GROUP_ATTACK[attackers] = DataSystem::ParameterFloat(kFirstGroupBonus + attackers - 1) / 1000.0f;
        }
    }

    float attackExponent;
    float neutralDefence;
    float fallenCastleShare;
    // By the number of surrounding attackers.
    std::array<float, 8> GROUP_ATTACK{};
};

// Built at first use, and again after DropSharedTables.
std::optional<Tuning>& SharedTuning() {
    static std::optional<Tuning> tuning;
    return tuning;
}

// The reference dies with the next DropSharedTables, so take the value out and do not keep the
// reference.
const Tuning& Tuned() {
    std::optional<Tuning>& tuning = SharedTuning();
    if (!tuning) tuning.emplace();
    return *tuning;
}

// One flag for the whole process, not one for each simulator.
bool gameRunning = true;

}  // namespace

void BattleSimulator::DropSharedTables() {
    SharedTuning().reset();
}

float BattleSimulator::ATTACK_VALUE() {
    return Tuned().attackExponent;
}

float BattleSimulator::DEFEND_VALUE() {
    return Tuned().neutralDefence;
}

float BattleSimulator::OCCUPY_RECOVER() {
    return Tuned().fallenCastleShare;
}

const EffectSetJsonData* BattleSimulator::MELEE_SLOW_BUFF() {
    // Looked up once and held for the life of the process, apart from Tuning, so DropSharedTables
    // does not affect it. A failed lookup is remembered too: the error is logged once and callers
    // get null from then on.
    static const RowPtr<EffectSetJsonData> row = [] {
        auto found = DataSystem::GetData<EffectSetJsonData>(DataSystem::ParameterInt(kMeleeSlowEffectSet));
        if (found && !found->Effects().empty()) return found;
        Engine::Log::Error("[BattleSimulator] parameter {} names no usable effect set", kMeleeSlowEffectSet);
        return RowPtr<EffectSetJsonData>();
    }();
    return row.get();
}

float BattleSimulator::GetAttackPower(int attacker, int64_t attackerOwner, ArmyCategory armyType, int atkAvg,
                                      int soldiers, float campAttackRatio) {
    const float attack = Database().AttributeManager().GetUnitBuffAttackPower(attacker, attackerOwner,
                                                                              static_cast<float>(atkAvg), armyType);
    // An attack of 20 with 400 soldiers, an exponent of 0.5 and a camp ratio of 1 gives -(20 * 20)
    // = -400. Soldiers are held at zero or above because a negative base with a fractional
    // exponent gives NaN.
    const float mass = std::pow(static_cast<float>(std::max(soldiers, 0)), ATTACK_VALUE());
    return std::nearbyint(-((attack * mass) * campAttackRatio));
}

float BattleSimulator::GetGroupAttackBonus(int count) {
    const auto& bonuses = Tuned().GROUP_ATTACK;
    // Counts outside the table use its ends: 12 attackers get the bonus of 7, and a negative count
    // gives a factor of 1.
    return bonuses[Engine::Clamp<ptrdiff_t>(count, 0, std::ssize(bonuses) - 1)] + 1.0f;
}

float BattleSimulator::GetSkillHpPatch(int attacker, int64_t attackerOwner, ArmyCategory armyType, int atkAvg,
                                       int soldiers, float campAttackRatio, int skillPower) {
    const float power = GetAttackPower(attacker, attackerOwner, armyType, atkAvg, soldiers, campAttackRatio);
    // With an attack power of -1000, a skill power of -100 gives -500 and one of 100 gives +500.
    return (power * static_cast<float>(skillPower)) / kPowerOfOneAttack;
}

int BattleSimulator::GetDefendResult(int defender, int64_t defenderOwner, ArmyCategory armyType, float hpPatch,
                                     bool isbuilding, float def, int hpAvg, float campInjureRatio) {
    const GameServerAttribute::GameAttribute& attributes = Database().AttributeManager();
    const float defence = attributes.GetUnitBuffDef(defender, defenderOwner, def, armyType);
    // For a structure defence is a divisor: -400 against a defence of 1 gives -200 before the camp
    // ratio.
    if (isbuilding) return Engine::RoundToInt(hpPatch / (defence + 1.0f) * campInjureRatio);
    const float health = attributes.GetUnitBuffHealth(defender, defenderOwner, static_cast<float>(hpAvg), armyType);
    // For troops defence is the share held off, and the rest is divided by the health of one
    // soldier: -400 with a defence of 0.25 and a health of 10 gives -30. Health must therefore not
    // be zero.
    return Engine::RoundToInt(((1.0f - defence) * hpPatch) / health * campInjureRatio);
}

Engine::Vec3 BattleSimulator::GetWorldPosition(const UnitPtr& unit) {
    if (unit->type() == Unit::eCastle || unit->type() == Unit::eBuilding) return unit.Position();
    // A navigation agent comes before the march, and the stored position is the last resort when
    // neither gives a place.
    if (const Engine::NavigationAgent* agent = unit.agent()) return agent->Position();
    const MarchPtr march = Database().GetMarchBehaviour(unit->uid());
    const std::optional<Vector3s> marchedTo = march ? march->GetCurrentPos() : std::nullopt;
    return marchedTo ? ToVector3(*marchedTo) : unit.Position();
}

bool BattleSimulator::IsGameRunning() {
    return gameRunning;
}

void BattleSimulator::SetGameRunning(bool running) {
    gameRunning = running;
}
