/*
 * Keeps the player's gold, collections, technologies and badges, and drives the start of a stage
 * and each round. Learning a technology adds its buffs and then collects the troops and buildings
 * that it unlocks. Gold changes go through SetGold, and new collections through Collect, so that
 * the messages go out from one place each.
 */
#include "simserver/attributes/game_attribute.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/culture_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/in_game_settings.hpp"
#include "simserver/unit_rows.hpp"

namespace GameServerAttribute {

using namespace Orv;
using Data::Database;

namespace {

// The technology id of whatever needs none.
constexpr int kNoTech = 0;

}  // namespace

void GameAttribute::InitNewStage() {
    // The old stage's buffs go before the start gold is worked out below, or their bonuses would
    // count in it.
    mLearnedTech.clear();
    mBuff_Level.clear();
    mBuff_WorkingOnUnit.Clear();
    mBuffChange_Player.clear();
    mBuffChange_Unit.Clear();
    mStrongholdGroup.clear();

    SetGold(InGameSettings::Number(InGameSettings::kStartGold) +
            GetPlayerBuffValue(Database().PlayerOrvID(), EffectType::Gold_LevelStart));

    if (const std::vector<int>* heroes = Database().OwnHeroIDs()) {
        // Loops over a copy, since collecting posts a message and whoever receives it might change
        // the list.
        for (const int hero : std::vector(*heroes)) CollectHero(hero);
    }
    CollectUnlockedBy(kNoTech);
}

void GameAttribute::GoRound() {
    // Badge collections are checked here because RefreshBuff leaves them alone.
    for (const auto& collection : mBuff_Badge) collection->CheckWorking();
    RefreshBuff(emRefreshWay::RoundWork);
    // Comes after the spent buffs have gone, so that this round's pay no longer includes them.
    RecountIncome();
    AddGold(goldAddPerSec_);
}

void GameAttribute::RecountIncome() {
    const int64_t player = Database().PlayerOrvID();
    goldAddPerSec_ = GoldPerRound(GetPlayerBuffValue(player, EffectType::Gold_SecondGet_Percentage),
                                  GetPlayerBuffValue(player, EffectType::Gold_SecondGet_Plus));
}

void GameAttribute::SetGold(int amount) {
    if (amount == gold) return;
    // Stored before posting, so that a receiver who asks for the gold gets the new amount.
    gold = amount;
    MessageSystem::SendMessage(MessagesConfig::UpdateGold, amount);
}

void GameAttribute::AddGold(int amount) {
    // Adds in 64 bits, as the sum could overflow an int: 2147483000 plus 1000 stops at 2147483647.
    SetGold(static_cast<int>(std::clamp<int64_t>(int64_t{gold} + amount, 0, std::numeric_limits<int>::max())));
}

bool GameAttribute::CostGold(int cost) {
    if (!IsGoldEnough(cost)) return false;
    AddGold(-cost);
    return true;
}

bool GameAttribute::IsStageOpen(int stage) const {
    const auto row = DataSystem::GetData<Data::StageJsonData>(stage);
    // A pre_stage of 0 means that nothing has to be cleared first. A stage without a row is not
    // open.
    return row && (row->pre_stage() == 0 || IsStageCleared(row->pre_stage()));
}

bool GameAttribute::LearnedTech(int techId) {
    const auto row = DataSystem::GetData<CultureTreeJsonData>(techId);
    if (!row) Engine::Log::Error("There is no technology {}", techId);
    // The technology must be on the list before its buff exists, because
    // Tech_To_Player::CheckWorking looks there and would report the buff as spent. An unknown id
    // is never listed.
    if (!row || !AddOnce(mLearnedTech, techId)) return false;
    AddTechBuff(Database().PlayerOrvID(), techId, row->AttributesID());
    CollectUnlockedBy(techId);
    return true;
}

void GameAttribute::GetBadge(int badgeId) {
    const auto row = DataSystem::GetData<Data::BadgeJsonData>(badgeId);
    if (!row) Engine::Log::Warning("There is no badge {}", badgeId);
    // AddOnce also guards the buff: a badge awarded twice counts once.
    if (row && AddOnce(mBadges, badgeId)) AddBadgeBuff(Database().PlayerOrvID(), badgeId, row->AttributesID());
}

void GameAttribute::CollectUnlockedBy(int techId) {
    for (const auto& soldier : DataSystem::GetDatas<Data::SoldierJsonData>()) {
        if (soldier->culture_tree_id() == techId) CollectSoldier(soldier->ID());
    }
    for (const auto& building : DataSystem::GetDatas<Data::BuildingJsonData>()) {
        // Castles, walls and the like need no technology, but are not the player's to build from the start.
        const bool offered = techId != kNoTech || building->IsMainBuilding() || building->IsSubBuilding();
        if (offered && building->culture_tree_id() == techId) CollectBuilding(building->ID());
    }
}

bool GameAttribute::Has(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

bool GameAttribute::AddOnce(std::vector<int>& ids, int id) {
    if (Has(ids, id)) return false;
    ids.push_back(id);
    return true;
}

void GameAttribute::Collect(std::vector<int>& collection, std::vector<int>& news, int id) {
    // The collection outlasts the news list, so an id stays known after the news is cleared and is
    // not announced again.
    if (!AddOnce(collection, id)) return;
    news.push_back(id);
    MessageSystem::SendMessage(NewCollectionGetMsg);
}

}  // namespace GameServerAttribute
