/*
 * Decides, round by round, which modifiers still count and what they add up to. A buff looks its
 * badge, technology or unit up in the database, and a BuffCollect drops the buffs that answer
 * false. A buff on a unit also acts while it is asked, and may defeat its target. The cached sum
 * is counted anew after each change to the list, so ValueSum() needs no loop.
 */
#include "simserver/attributes/buffs.hpp"

#include <ranges>

#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"

namespace GameServerAttribute {

using Orv::Unit;
using Orv::UnitPtr;
using Orv::Data::Database;
using Orv::Network::SocketSimulate;

namespace {

// Technologies and badges answer IsFromID too, so the kind is tested first: technology 7 must not
// pass for unit 7.
bool IsGivenBy(const Buff& buff, int uid) {
    const Buff::Kind kind = buff.GetKind();
    return (kind == Buff::Kind::UnitToPlayer || kind == Buff::Kind::UnitToUnit) && buff.IsFromID(uid);
}

}  // namespace

bool Buff::IsUnitAvailable(int uid) {
    return IsUnitAvailable(Database().GetUnit(uid));
}

bool Buff::IsUnitAvailable(const UnitPtr& unit) {
    return unit && unit->state() != Unit::eBroken && unit->hp() > 0;
}

bool BadgeBuff::CheckWorking(EffectType) {
    return Database().AttributeManager().HasBadge(BadgeID);
}

bool Tech_To_Player::CheckWorking(EffectType) {
    return Database().AttributeManager().IsLearnedTech(TechID);
}

bool Unit_To_Unit::CheckWorking(EffectType type) {
    const UnitPtr target = Database().GetUnit(TargetUID);
    // A dead or missing target ends the buff at once, whatever rounds are left.
    if (!IsUnitAvailable(target)) return false;

    // Other types do nothing here but count down; their value works through the collection's sum.
    if (type == EffectType::AngerPatch) {
        target->set_anger(target->anger() + Value);
        SocketSimulate::Publish(target);
    } else if (type == EffectType::HpPatchContinuity || type == EffectType::HpPatchContinuity_Directly) {
        PatchHp(target);
    }
    // The effect comes before the countdown, so the last round still acts: 3 rounds return true,
    // true, false after three effects.
    return --WorkingRound > 0;
}

void Unit_To_Unit::PatchHp(const UnitPtr& target) const {
    // A negative Value is damage. With 30 hp and a Value of -50 the unit ends at 0, while the
    // message below still reports -50.
    target->set_hp(Engine::Clamp(target->hp() + Value, 0, mHpMax));
    SocketSimulate::SendBuffHurt(TargetUID, Value);
    if (target->hp() > 0) return SocketSimulate::Publish(target);

    // The giver may be gone by now; the target is defeated all the same, but a castle then changes
    // no hands.
    const UnitPtr giver = Database().GetUnit(GiverUID);
    BattleSimulator::Defeat(target);
    SocketSimulate::SendKill(TargetUID, GiverUID);
    SocketSimulate::Publish(target);
    if (giver && target->type() == Unit::eCastle) Database().OccupyStronghold(TargetUID, giver->owner());
}

bool BuffCollect::AddBuff(EffectType type, std::shared_ptr<Buff> buff) {
    if (type != buffType_) return false;
    if (type == EffectType::Total_Speed_Final) mAllBuff.clear();
    // Goes in at the front, because CheckWorking walks backwards to ask the oldest first.
    mAllBuff.insert(mAllBuff.begin(), std::move(buff));
    Recount();
    return true;
}

void BuffCollect::RemoveUnitGiveBuff(int uid) {
    std::erase_if(mAllBuff, [uid](const auto& buff) { return IsGivenBy(*buff, uid); });
    Recount();
}

void BuffCollect::RemoveTechGiveBuff(int techId) {
    std::erase_if(mAllBuff,
                  [techId](const auto& buff) { return buff->GetKind() == Buff::Kind::Tech && buff->IsFromID(techId); });
    Recount();
}

int BuffCollect::GetBuffValueFromUnit(int uid) const {
    int sum = 0;
    for (const auto& buff : mAllBuff) sum += IsGivenBy(*buff, uid) ? buff->Value : 0;
    return sum;
}

void BuffCollect::CheckWorking() {
    // A buff can kill a building, whose deletion takes back what that building gave, here too.
    const std::vector<std::shared_ptr<Buff>> asked = mAllBuff;
    // The copy keeps each buff alive while it acts, even if its own effect takes it off the list.
    // Buffs that an earlier one has removed are skipped, and erasing goes by pointer because
    // positions may have shifted.
    for (const auto& buff : asked | std::views::reverse) {
        if (std::ranges::find(mAllBuff, buff) == mAllBuff.end()) continue;
        if (!buff->CheckWorking(buffType_)) std::erase(mAllBuff, buff);
    }
    Recount();
}

// Starts from 0 rather than adjusting the old sum, so it is right however many buffs went.
void BuffCollect::Recount() {
    valueSum_ = 0;
    for (const auto& buff : mAllBuff) valueSum_ += buff->Value;
}

}  // namespace GameServerAttribute
