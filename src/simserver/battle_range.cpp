/*
 * Answers how far a unit strikes, chases and follows, by sorting it into melee or ranged and
 * picking the matching distance. The unit's soldier or building row decides the sort, while the
 * distances come from the parameter table and are kept after their first read. Both need loaded
 * tables, so the lookups go through CheckLoadJson first.
 */
#include "simserver/battle_range.hpp"

#include "simserver/unit_rows.hpp"

using namespace Orv;

namespace {

// A row of the parameter table, read at its first use.
class Distance {
public:
    explicit constexpr Distance(int parameterId) : parameterId_(parameterId) {}

    float Get() {
        // A negative value marks a distance as not yet read. Loading waits until here, so the
        // constants below need no tables when the program starts.
        if (value_ == kUnread) {
            BattleRange::CheckLoadJson();
            value_ = DataSystem::ParameterFloat(parameterId_);
        }
        return value_;
    }

private:
    static constexpr float kUnread = -1;

    int parameterId_;
    float value_ = kUnread;
};

constinit Distance QuitBattleDistance(39);
constinit Distance MeleeAttackDistance(40);
constinit Distance RangeAttackDistance(41);
constinit Distance MeleeChasingDistance(42);
constinit Distance RangeChasingDistance(43);

bool HasRangedSoldiers(const Unit& unit) {
    const auto soldier = SoldierRowOf(unit);
    return soldier && soldier->RangeType() == BattleDistance::Range;
}

bool StrikesFromAfar(const Unit& unit) {
    // A camped army counts as ranged whatever its soldiers are.
    if (IsTroop(unit.type())) return unit.iscamp() || HasRangedSoldiers(unit);
    const auto building = BuildingRowOf(unit);
    return building && building->rangeType() == BattleDistance::Range;
}

bool IsUnattackable(const Unit& unit) {
    const auto building = BuildingRowOf(unit);
    return building && building->battleType() == BuildingAttackType::Unattackable;
}

}  // namespace

float BattleRange::ATTACK_DISTANCE_MELEE() {
    return MeleeAttackDistance.Get();
}

float BattleRange::ATTACK_DISTANCE_RANGE() {
    return RangeAttackDistance.Get();
}

float BattleRange::LEAVE_BATTLE_DISTANCE() {
    return QuitBattleDistance.Get();
}

float BattleRange::CHASING_DISTANCE_MELEE() {
    return MeleeChasingDistance.Get();
}

float BattleRange::CHASING_DISTANCE_RANGE() {
    return RangeChasingDistance.Get();
}

float BattleRange::AttackRange(const UnitPtr& unit) {
    // The row lookup comes before any Distance::Get, so the tables must be loaded here already.
    CheckLoadJson();
    return StrikesFromAfar(*unit) ? ATTACK_DISTANCE_RANGE() : ATTACK_DISTANCE_MELEE();
}

float BattleRange::LeaveBattleDistance(const UnitPtr& unit) {
    // With an attack range of 3 and a leave distance of 2, a link holds up to 5.
    return AttackRange(unit) + LEAVE_BATTLE_DISTANCE();
}

float BattleRange::ChasingStartDistance(const UnitPtr& unit) {
    CheckLoadJson();
    return HasRangedSoldiers(*unit) ? CHASING_DISTANCE_RANGE() : CHASING_DISTANCE_MELEE();
}

float BattleRange::MoveAttachDistance(const UnitPtr& unit, const UnitPtr& target, bool allTeamEnemy) {
    if (!target) return 0;
    CheckLoadJson();
    const bool peaceful = !allTeamEnemy && (target->teamid() == unit->teamid() || IsUnattackable(*target));
    // A peaceful approach uses the melee distance even for a ranged unit.
    return peaceful ? CHASING_DISTANCE_MELEE() : ChasingStartDistance(unit);
}

void BattleRange::CheckLoadJson() {
    if (!Data::JsonManager::IsLoaded()) DataSystem::JsonManager().LoadData();
}
