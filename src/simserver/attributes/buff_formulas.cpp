/*
 * Computes attack, defence, health, speed, troop capacity and gold from base values and the buff
 * totals kept by GameAttribute. Four statistics share one formula, Buffed, which gets its totals
 * through a small function: one variant reads the player's buffs alone, the other adds those of a
 * unit. Percentages are whole thousandths throughout, and a missing buff counts as 0, which leaves
 * the value unchanged.
 */
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/in_game_settings.hpp"
#include "simserver/unit_rows.hpp"

namespace GameServerAttribute {

using Orv::Data::Database;

namespace {

constexpr float kThousandth = 0.001f;
constexpr float kHundredth = 0.01f;

// Each statistic is named by the percentage type that works on all troops. The next type is its flat bonus, and the
// same pair for infantry, archers and riders follows at steps of a hundred.
constexpr EffectType kAttack = EffectType::Total_Attack_Percentage;
constexpr EffectType kDefence = EffectType::Total_Defence_Percentage;
constexpr EffectType kHealth = EffectType::Total_Hp_Percentage;
constexpr EffectType kSpeed = EffectType::Total_Speed_Percentage;
constexpr int kClassStep = 100;

// Turns a bonus into a multiplier: 150 becomes 1.15, and 0 becomes 1.
float Factor(int thousandths) {
    return static_cast<float>(thousandths) * kThousandth + 1;
}

// `total` gives the sum of the buffs of one type.
template <class Total>
float Buffed(EffectType statistic, float value, ArmyCategory category, Total total) {
    // Reaches the neighbouring types by arithmetic on the enum's numbers, so renumbering
    // EffectType breaks every statistic here.
    const auto term = [&](int offset) { return total(static_cast<EffectType>(static_cast<int>(statistic) + offset)); };
    // A category outside this range gets only the bonuses for all troops.
    const bool hasClass = category >= ArmyCategory::Infantry && category <= ArmyCategory::Rider;
    const int classOffset = hasClass ? static_cast<int>(category) * kClassStep : 0;
    const int classPercentage = hasClass ? term(classOffset) : 0;
    const int classPlus = hasClass ? term(classOffset + 1) : 0;

    // The two percentages are added, not multiplied, and the flat bonuses come afterwards,
    // unscaled. With 100 for all troops, 50 for the class, flat bonuses of 10 and 5 and a value of
    // 200: 1.15 * 200 + 15 = 245.
    const float factor = static_cast<float>(term(0)) * kThousandth + Factor(classPercentage);
    return factor * value + static_cast<float>(classPlus) + static_cast<float>(term(1));
}

// Holds a reference to the attributes, so the result is for use within the call only.
auto OfPlayer(const GameAttribute& attributes, int64_t playerId) {
    return [&attributes, playerId](EffectType type) { return attributes.GetPlayerBuffValue(playerId, type); };
}

auto OfUnit(const GameAttribute& attributes, int uid, int64_t owner) {
    return [&attributes, uid, owner](EffectType type) { return attributes.GetTotalBuffValue(uid, owner, type); };
}

}  // namespace

float GameAttribute::GetPlayerBuffAttackPower(int64_t playerId, float value, ArmyCategory category) const {
    return Buffed(kAttack, value, category, OfPlayer(*this, playerId));
}

float GameAttribute::GetPlayerBuffDef(int64_t playerId, float value, ArmyCategory category) const {
    return Buffed(kDefence, value, category, OfPlayer(*this, playerId));
}

float GameAttribute::GetPlayerBuffHealth(int64_t playerId, float value, ArmyCategory category) const {
    return Buffed(kHealth, value, category, OfPlayer(*this, playerId));
}

// The final speed bonus multiplies the finished result, flat bonuses included, instead of joining
// the sum of percentages.
float GameAttribute::GetPlayerBuffSpeed(int64_t playerId, float value, ArmyCategory category) const {
    return Factor(GetPlayerBuffValue(playerId, EffectType::Total_Speed_Final)) *
           Buffed(kSpeed, value, category, OfPlayer(*this, playerId));
}

// The flat bonus is added after scaling, the sum is rounded down, and the cap comes last. An
// amount of 55 with 100 thousandths and a flat 3 gives 63.5, hence 63 unless the cap is lower.
int GameAttribute::GetPlayerBuffTroopMax(int64_t playerId, int amount) const {
    const float capacity =
        Factor(GetPlayerBuffValue(playerId, EffectType::Hero_Leading_Percentage)) * static_cast<float>(amount) +
        static_cast<float>(GetPlayerBuffValue(playerId, EffectType::Hero_Leading_Plus));
    return std::min(Orv::InGameSettings::Number(Orv::InGameSettings::kTroopCap), Engine::FloorToInt(capacity));
}

float GameAttribute::GetUnitBuffAttackPower(int uid, int64_t owner, float value, ArmyCategory category) const {
    return Buffed(kAttack, value, category, OfUnit(*this, uid, owner));
}

float GameAttribute::GetUnitBuffDef(int uid, int64_t owner, float value, ArmyCategory category) const {
    return Buffed(kDefence, value, category, OfUnit(*this, uid, owner));
}

float GameAttribute::GetUnitBuffHealth(int uid, int64_t owner, float value, ArmyCategory category) const {
    return Buffed(kHealth, value, category, OfUnit(*this, uid, owner));
}

// A unit with a parent moves by the parent's soldier row, category and buffs; one without uses its
// own. The result is 0 when the unit or the soldier row can't be found.
float GameAttribute::GetUnitBuffSpeed(int uid) const {
    const Orv::UnitPtr unit = Database().GetUnit(uid);
    if (!unit) return 0;
    const Orv::UnitPtr parent = Database().GetUnit(unit->parentuid());
    const Orv::Unit& leader = parent ? *parent : *unit;
    const auto soldier = Orv::SoldierRowOf(leader);
    if (!soldier) return 0;

    // The row holds hundredths: a Move of 250 is a speed of 2.5.
    const float base = static_cast<float>(soldier->Move()) * kHundredth;
    // The final factor is read for the unit itself, while the rest comes from its leader.
    return Factor(GetTotalBuffValue(uid, unit->owner(), EffectType::Total_Speed_Final)) *
           Buffed(kSpeed, base, soldier->armyType(), OfUnit(*this, leader.uid(), leader.owner()));
}

// The percentage scales the flat income: 200 and 12 give 14.4, rounded to 14.
int GameAttribute::GoldPerRound(int percentage, int plus) {
    return Engine::RoundToInt(Factor(percentage) * static_cast<float>(plus));
}

}  // namespace GameServerAttribute
