/*
 * Stores the players of a simulation and finds them by id or team. Every way of adding one ends in
 * AddPlayer, which keeps ids unique, and the lookups return null when nothing matches. The ids of
 * computer forces such as the barbarians are offsets from the human player's id, so they follow
 * whatever that id is.
 */
#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/in_game_settings.hpp"

namespace Orv::Data {
namespace {

constexpr int64_t kNobody = -1;
constexpr int kBarbarianIdOffset = 1000;
constexpr int kBarbarianNameStringId = 900001;

template <class Predicate>
PlayerPtr First(const std::vector<PlayerPtr>& players, Predicate matches) {
    const auto found = std::ranges::find_if(players, [&](const PlayerPtr& player) { return matches(*player); });
    return found == players.end() ? nullptr : *found;
}

}  // namespace

int64_t SimulateDBManager::ForceOrvID(int offset) const {
    // The id is whatever the player typed, so it may lie next to the limit.
    return static_cast<int64_t>(static_cast<uint64_t>(PlayerOrvID()) + offset);
}

int64_t SimulateDBManager::BarbarianOrvID() const {
    return ForceOrvID(kBarbarianIdOffset);
}

std::vector<int>* SimulateDBManager::OwnHeroIDs() const {
    const PlayerPtr player = GetPlayer(PlayerOrvID());
    // This points into the stored player, so changes made through it are lasting. It stays valid
    // when more players are added, as the list holds pointers to them.
    return player ? &player->Heros : nullptr;
}

PlayerPtr SimulateDBManager::GetPlayer(int64_t id) const {
    // The id for nobody finds no one, even if a player were stored under it.
    return id == kNobody ? nullptr : First(players, [id](const Player& player) { return player.orvid == id; });
}

PlayerPtr SimulateDBManager::GetForceOwner(int teamId) const {
    // Teams can have several players; the one added first is taken as the owner.
    return First(players, [teamId](const Player& player) { return player.TeamID == teamId; });
}

int SimulateDBManager::GetCulture(int64_t id) const {
    const PlayerPtr player = GetPlayer(id);
    const auto lord = player ? DataSystem::GetData<HeroJsonData>(player->GetLordID()) : nullptr;
    // A missing player and a missing lord row both fall back to Viking.
    return lord ? lord->CivilizationType() : int{eCLT_Viking};
}

void SimulateDBManager::AddPlayer(Player player) {
    // The first entry for an id wins: adding it again changes nothing in the stored player.
    if (First(players, [&](const Player& stored) { return stored.orvid == player.orvid; })) return;
    players.push_back(std::make_shared<Player>(std::move(player)));
}

void SimulateDBManager::AddMysteryPlayer(int64_t id, int nameStringId, int teamId) {
    setPlayer(id, {}, nameStringId, 0, InGameSettings::Number(InGameSettings::kDefaultForceColor), teamId);
}

void SimulateDBManager::AddBarbarianPlayer() {
    AddMysteryPlayer(BarbarianOrvID(), kBarbarianNameStringId, EnemyTeamID());
}

void SimulateDBManager::setPlayer(int64_t id, std::vector<int> heroes, int nameStringId, int guildStringId, int colorId,
                                  int teamId) {
    AddPlayer({.orvid = id,
               .NameStringID = nameStringId,
               .GuildStringID = guildStringId,
               .forceColorID = colorId,
               .Heros = std::move(heroes),
               .TeamID = teamId});
}

void SimulateDBManager::setPlayer(int64_t id, int /*defaultHero*/, std::vector<int> heroes,
                                  const std::vector<int>& startData, int nameStringId, int guildStringId) {
    // Entries 2 and 3 are read below, so four are needed; a shorter list adds no player.
    if (startData.size() < 4) {
        Engine::Log::Error("Cannot add player {}: the start data is too short", id);
        return;
    }
    AddPlayer({.orvid = id,
               .Diamond = DefaultDiamond,
               .Gold = DefaultGold,
               .NameStringID = nameStringId,
               .GuildStringID = guildStringId,
               .MainCityStringID = startData[2],
               .forceColorID = startData[3],
               .Heros = std::move(heroes),
               .TeamID = playerTeamID});
}

}  // namespace Orv::Data
