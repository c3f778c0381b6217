/*
 * Keeps buffs grouped by effect type, in two lists for the local player and one list per affected
 * unit, and reports totals that have changed. Adding or refreshing compares a type's sum before
 * and after and notes the type as pending. The send methods then empty the pending list, read the
 * current sums and pass them to SocketSimulate. Every change must therefore be applied before its
 * send call. The getters add up the same lists and give 0 where nothing is stored.
 */
#include <ranges>

#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/attributes/effect_name.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"

namespace GameServerAttribute {

using Orv::Data::Database;
using Orv::Network::SocketSimulate;
using RefreshWay = GameAttribute::emRefreshWay;

namespace {

// The pointer is borrowed from the list's shared pointer and is null when the type has no
// collection yet.
BuffCollect* Find(const BuffList& list, EffectType type) {
    const auto found = std::ranges::find(list, type, &BuffCollect::BuffType);
    return found == list.end() ? nullptr : found->get();
}

// True when that changed the type's total, or began one.
bool AddBuff(EffectType type, std::shared_ptr<Buff> buff, BuffList& list) {
    // Inactive marks a slot without an effect; the buff made for it is dropped.
    if (type == EffectType::Inactive) return false;
    BuffCollect* collection = Find(list, type);
    if (!collection) return list.emplace_back(std::make_shared<BuffCollect>(type))->AddBuff(type, std::move(buff));
    // Comparing sums keeps quiet about a buff that makes no difference: a total that stays at 30
    // gives false.
    const int before = collection->ValueSum();
    collection->AddBuff(type, std::move(buff));
    return collection->ValueSum() != before;
}

// True when that changed the total.
bool Refresh(BuffCollect& collection, RefreshWay way, int sourceId) {
    // The source id matters only to the two removals, as a unit's uid or a tech's id; RoundWork
    // ignores it.
    const int before = collection.ValueSum();
    switch (way) {
        case RefreshWay::RoundWork:
            collection.CheckWorking();
            break;
        case RefreshWay::RemoveFromUnit:
            collection.RemoveUnitGiveBuff(sourceId);
            break;
        case RefreshWay::RemoveFromTech:
            collection.RemoveTechGiveBuff(sourceId);
            break;
    }
    return collection.ValueSum() != before;
}

// Run only after a walk over the list has ended, because erasing would invalidate its iterators.
void DropEmpty(BuffList& list) {
    std::erase_if(list, [](const auto& collection) { return collection->IsEmpty(); });
}

// Notes each type once however often its total moves, as the value is read at sending time.
void NoteChange(std::vector<EffectType>& pending, EffectType type) {
    if (std::ranges::find(pending, type) == pending.end()) pending.push_back(type);
}

bool IsIncome(EffectType type) {
    return type == EffectType::Gold_SecondGet_Percentage || type == EffectType::Gold_SecondGet_Plus;
}

}  // namespace

void GameAttribute::AddLevelBuff(int64_t owner, int attributeId) {
    AddPlayerBuffs(owner, attributeId, mBuff_Level, [](int value) { return std::make_shared<LevelBuff>(value); });
}

// Goes into the level list, since that is the player list RefreshBuff walks, and carries the tech
// id by which RemoveFromTech finds it.
void GameAttribute::AddTechBuff(int64_t owner, int techId, int attributeId) {
    AddPlayerBuffs(owner, attributeId, mBuff_Level,
                   [techId](int value) { return std::make_shared<Tech_To_Player>(techId, value); });
}

// Badge buffs have a list of their own that RefreshBuff doesn't visit, so rounds and removals
// leave them alone.
void GameAttribute::AddBadgeBuff(int64_t owner, int badgeId, int attributeId) {
    AddPlayerBuffs(owner, attributeId, mBuff_Badge,
                   [badgeId](int value) { return std::make_shared<BadgeBuff>(badgeId, value); });
}

// The uid stored in the buff lets RemoveFromUnit take it back and LevelBuffGivenBy single out its
// share.
void GameAttribute::AddBuildingBuff(int buildingUid, int64_t owner, int attributeId) {
    AddPlayerBuffs(owner, attributeId, mBuff_Level,
                   [buildingUid](int value) { return std::make_shared<Unit_To_Player>(buildingUid, value); });
}

void GameAttribute::AddArmyPassiveBuff(int armyUid, int64_t owner, int attributeId) {
    AddBuildingBuff(armyUid, owner, attributeId);
}

// Shared path of all player buffs: `make` wraps the value of each slot in the right kind of buff.
// Other owners are ignored, because only the local player's buffs are kept.
void GameAttribute::AddPlayerBuffs(int64_t owner, int attributeId, BuffList& list, const MakeBuff& make) {
    const auto row = Orv::DataSystem::GetData<Orv::Data::AttributeJsonData>(attributeId);
    if (owner != Database().PlayerOrvID() || !row) return;
    // Effects and values are parallel lists: slot 2 of one belongs to slot 2 of the other, so a
    // row needs a value for every effect.
    for (size_t slot = 0; slot < row->Effects().size(); ++slot) {
        const auto type = static_cast<EffectType>(row->Effects()[slot]);
        if (AddBuff(type, make(row->Values()[slot]), list)) mBuffChange_Player.push_back(type);
    }
    // Sent after the loop so that the totals include all slots of the row.
    SendBuffChange_Player();
}

// The buff is filed under the target, not the giver, and the giver's uid is kept inside it. Note
// that the constructor takes the target first.
void GameAttribute::AddUnitToUnitBuff(int giverUid, int targetUid, int rounds, EffectType type, int value, int hpMax) {
    auto buff = std::make_shared<Unit_To_Unit>(targetUid, giverUid, rounds, value, hpMax);
    if (!AddBuff(type, std::move(buff), mBuff_WorkingOnUnit.FindOrAdd(targetUid))) return;
    NoteChange(mBuffChange_Unit.FindOrAdd(targetUid), type);
    SendBuffChange_Unit();
}

// Updates the player's level buffs and reports them before it turns to the units. Both walks go
// from the newest collection to the oldest.
void GameAttribute::RefreshBuff(emRefreshWay way, int sourceId) {
    for (const auto& collection : mBuff_Level | std::views::reverse) {
        if (Refresh(*collection, way, sourceId)) NoteChange(mBuffChange_Player, collection->BuffType());
    }
    DropEmpty(mBuff_Level);
    SendBuffChange_Player();

    // The uids are collected first because RefreshUnitBuffs can erase entries of the map. One that
    // has vanished by its turn is skipped there.
    std::vector<int> uids;
    for (const auto& [uid, buffs] : mBuff_WorkingOnUnit) uids.push_back(uid);
    for (const int uid : uids) RefreshUnitBuffs(uid, way, sourceId);
    SendBuffChange_Unit();
}

// A timed buff posts as it acts, which can start another refresh: so this walks a copy, and asks for the list again.
void GameAttribute::RefreshUnitBuffs(int uid, emRefreshWay way, int sourceId) {
    BuffList* buffs = mBuff_WorkingOnUnit.Find(uid);
    if (!buffs) return;
    // The copy is built in reverse and shares ownership, so a collection dropped from the list
    // meanwhile stays valid until the loop ends.
    for (const auto& collection : BuffList(buffs->rbegin(), buffs->rend())) {
        if (Refresh(*collection, way, sourceId)) NoteChange(mBuffChange_Unit.FindOrAdd(uid), collection->BuffType());
    }

    buffs = mBuff_WorkingOnUnit.Find(uid);
    if (!buffs) return;
    DropEmpty(*buffs);
    // A unit's entry goes with its last collection. The pending changes are stored apart, so the
    // unit is still reported, with a value of 0.
    if (!buffs->empty()) return;
    Engine::Log::Info("清空單位{} Buff", uid);
    mBuff_WorkingOnUnit.Erase(uid);
}

void GameAttribute::SendBuffChange_Player() {
    // The pending list is emptied before the loop, so a change noted while sending lands in a new
    // list and doesn't disturb this walk.
    for (const EffectType type : std::exchange(mBuffChange_Player, {})) {
        const int value = GetPlayerBuffValue(Database().PlayerOrvID(), type);
        Engine::Log::Warning("本機玩家全域Buff [{}] 變更值為：{}", EffectName(type), value);
        // Income and strongholds are brought up to date before the message goes out.
        if (IsIncome(type)) RecountIncome();
        if (type == EffectType::Population_Limit_Plus) {
            for (const StrongholdPtr& stronghold : mStrongholdGroup) stronghold->OnPopulationBuffChange();
        }
        SocketSimulate::SendBuffPlayer(static_cast<int>(type), value);
    }
}

void GameAttribute::SendBuffChange_Unit() {
    for (const auto& [uid, types] : std::exchange(mBuffChange_Unit, {})) {
        for (const EffectType type : types) {
            // Reports the unit's own part only; the player's share has its own message.
            const int value = GetUnitBuffValue(uid, type);
            Engine::Log::Warning("單位Unit {} Buff [{}] 變更值為：{}", uid, EffectName(type), value);
            SocketSimulate::SendBuffUnit(static_cast<int>(type), uid, value);
        }
    }
}

// Sums both player lists: 20 from badges and 50 from levels give 70. Any id but the local player's
// gives 0.
int GameAttribute::GetPlayerBuffValue(int64_t playerId, EffectType type) const {
    if (playerId != Database().PlayerOrvID()) return 0;
    return GetBuffValue(type, mBuff_Badge) + GetBuffValue(type, mBuff_Level);
}

int GameAttribute::GetUnitBuffValue(int uid, EffectType type) const {
    const BuffList* buffs = mBuff_WorkingOnUnit.Find(uid);
    return buffs ? GetBuffValue(type, *buffs) : 0;
}

// For a unit of another owner the first term is 0, so only buffs placed on the unit itself count.
int GameAttribute::GetTotalBuffValue(int uid, int64_t owner, EffectType type) const {
    return GetPlayerBuffValue(owner, type) + GetUnitBuffValue(uid, type);
}

int GameAttribute::GetBuffValue(EffectType type, const BuffList& list) {
    const BuffCollect* collection = Find(list, type);
    return collection ? collection->ValueSum() : 0;
}

// Looks at the level list alone, where building and army buffs are stored, and returns just the
// part given by this unit.
int GameAttribute::LevelBuffGivenBy(int uid, EffectType type) const {
    const BuffCollect* collection = Find(mBuff_Level, type);
    return collection ? collection->GetBuffValueFromUnit(uid) : 0;
}

// Merges both lists into one entry per type, level types first. Income and starting gold are left
// out.
std::vector<GameAttribute::BuffInfo> GameAttribute::GetPlayerBuffTotalInfo() const {
    std::vector<BuffInfo> totals;
    for (const BuffList* list : {&mBuff_Level, &mBuff_Badge}) {
        for (const auto& collection : *list) {
            const EffectType type = collection->BuffType();
            if (IsIncome(type) || type == EffectType::Gold_LevelStart) continue;
            // Searched anew for each collection, since appending can move the entries. A type with
            // 50 in one list and 20 in the other ends up as a single entry.
            const auto known = std::ranges::find(totals, type, &BuffInfo::Type);
            (known != totals.end() ? *known : totals.emplace_back(BuffInfo{type})).AddToValue(collection->ValueSum());
        }
    }
    return totals;
}

}  // namespace GameServerAttribute
