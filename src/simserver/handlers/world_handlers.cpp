/*
 * Answers the client's requests for its account, its heroes and the state of the game, and creates
 * or rebuilds units. The creating handlers check everything they need first, so a refusal adds no
 * unit; then they change the database and announce the unit. New units belong to the local
 * client's player, whatever player the request names. Announcing can also trigger the stage's
 * missions, so it comes after the database is complete.
 */
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "net/notifications.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "simserver/handlers/handlers.hpp"
#include "simserver/in_game_settings.hpp"
#include "simserver/socket_simulate.hpp"
#include "simserver/unit_rows.hpp"
#include "world/player_manager.hpp"

namespace Orv::Network::Handlers {

using Data::Database;
using Data::SimulateDBManager;

namespace {

// The account that every player has without a real server.
constexpr int kDiamonds = 10000;
constexpr int kGemstones = 50000;
constexpr int kFirstHeroId = 998;
// With the first id of 998, the heroes handed out are 998 to 1006.
constexpr int kHeroCount = 9;
constexpr int kHighestHeroRank = 5;
constexpr int kHighestHeroLevel = 58;

int64_t ClientPlayerId() {
    return DataSystem::PlayerManager().OrvID();
}

// The request's uid is a hero's id, not a unit's: it becomes both the army's id and its hero.
// Callers must take the unit's own uid from the unit returned.
template <class Request>
UnitPtr AddSquad(const Request& request, const Vector3s& pos) {
    Unit army;
    army.set_type(Unit::eArmy);
    army.set_id(request.uid());
    army.set_owner(ClientPlayerId());
    *army.mutable_pos() = pos;
    army.add_heros(request.uid());
    *army.mutable_arms() = request.arms();
    return Database().AddUnit(std::move(army));
}

// To the client, and then to the stage's missions.
void AnnounceNew(const UnitPtr& unit) {
    SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eAdd, unit);

    const auto events = Database().WorldEvents();
    // Missions count only what the player spawns, so units of other owners are announced but not
    // checked.
    if (!events || unit->owner() != Database().PlayerOrvID()) return;
    using Timing = WorldEvents::WorldEvent::Timing;
    if (unit->type() == Unit::eBuilding) events->CheckCondition(Timing::PlayerSpawnBuilding, unit->id());
    if (unit->type() != Unit::eArmy) return;
    events->CheckCondition(Timing::PlayerSpawnSoldierID, unit->id());
    // The check by army type is skipped when the army's soldiers have no row.
    if (const auto soldier = SoldierRowOf(*unit)) {
        events->CheckCondition(Timing::PlayerSpawnSoldierArmyType, static_cast<int>(soldier->armyType()));
    }
}

// The view plays the construction effect for every update in this state, so only this one may carry it.
void AnnounceRebuilt(const UnitPtr& unit) {
    unit->set_state(Unit::eCraft);
    SocketSimulate::SendUnitUpdateS(NE_UpdateUnitS::eUpdate, unit);
    // A state that was changed while the update went out is kept; only an unchanged eCraft goes
    // back to idle.
    if (unit->state() == Unit::eCraft) unit->set_state(Unit::eIdle);
}

}  // namespace

NE_GetPlayerDataS getPlayerDataS(const NE_GetPlayerDataC& request) {
    auto reply = ReplyFor(request);
    CharacterBase& character = *reply.mutable_data();
    character.set_name(DataSystem::GetString(SimulateDBManager::PlayerDemoNameStringID));
    character.set_diamond(kDiamonds);
    character.set_gemstone(kGemstones);
    character.set_hero_tid(kFirstHeroId);
    character.set_title_tid(SimulateDBManager::PlayerTitleStringID);
    Post(eNE_GetPlayerDataS, reply);
    return reply;
}

NE_GetAllHerosS getAllHeros(const NE_GetAllHerosC& request) {
    auto reply = ReplyFor(request);
    for (int i = 0; i < kHeroCount; ++i) {
        Hero& hero = *reply.add_datas();
        hero.set_template_id(kFirstHeroId + i);
        hero.set_level(Engine::Random::RangeInclusive(1, kHighestHeroLevel));
        // Ranks cycle through 1 to 5: the nine heroes get 1, 2, 3, 4, 5, 1, 2, 3, 4. Levels are
        // drawn anew for each request, so two replies can differ.
        hero.set_rank(i % kHighestHeroRank + 1);
    }
    Post(eNE_GetAllHerosS, reply);
    return reply;
}

InGameData getInGameData(const NE_GetInGameDataC& request) {
    InGameData reply{.units = Database().GetAllUnit()};
    reply.message.set_orvid(request.orvid());
    // For an unknown player gold and team stay unset, but the units are still sent.
    if (const Data::PlayerPtr player = Database().GetPlayer(request.orvid())) {
        reply.message.set_gold(player->Gold);
        reply.message.set_teamid(player->TeamID);
    }

    // The notice starts as a copy of the message and then gets each unit's data by value; the
    // returned reply lists the units beside its message instead.
    NE_GetInGameDataS notice = reply.message;
    for (const UnitPtr& unit : reply.units) *notice.add_units() = *unit;
    Post(eNE_GetInGameDataS, notice);
    return reply;
}

NE_CreateSquadAndMarchS createAndMarch(const NE_CreateSquadAndMarchC& request) {
    auto reply = ReplyFor(request);
    EchoEndPos(request, reply);
    // Read before the army is added, so that an unusable setting leaves no army behind. Both
    // integers are needed for the conversion below.
    const auto hex = InGameSettings::Numbers(InGameSettings::kSpawnHex, 2);
    if (!hex) return Refused(reply);

    // Despite the request's name, the army waits at the spawn point for an order.
    const UnitPtr army = AddSquad(request, SimulateDBManager::HexToVector3s((*hex)[0], (*hex)[1]));
    reply.set_target_uid(army->uid());
    AnnounceNew(army);
    return reply;
}

NE_CreateSquadS createSquad(const NE_CreateSquadC& request) {
    auto reply = ReplyFor(request);
    EchoEndPos(request, reply);
    // A hero can lead only one unit of this player at a time, so a second request for the same
    // hero is refused while the first unit exists.
    if (const UnitPtr busy = Database().GetUnit(ClientPlayerId(), request.uid())) {
        Engine::Log::Warning("[createSquad] 產生部隊失敗 ! 欲產生英雄Unit存在 uid:{} , heroID:{}", busy->uid(),
                             busy->id());
        return Refused(reply);
    }

    // The requested end position is where the squad appears; no march is started.
    const UnitPtr army = AddSquad(request, request.end_pos());
    reply.set_uid(army->uid());
    Engine::Log::Info("[createSquad] 產生部隊成功 ! , uid:{} , heroID:{}", army->uid(), army->id());
    AnnounceNew(army);
    return reply;
}

NE_CreateMainBuildingS CreateMainBuilding(const NE_CreateMainBuildingC& request) {
    auto reply = ReplyFor(request);
    reply.set_stronghold_id(request.stronghold_id());
    reply.set_main_building_id(request.main_building_id());
    auto& attributes = Database().AttributeManager();
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(request.main_building_id());
    // This only asks whether the gold is there. It is taken further down, once the building has
    // been added.
    if (!row || !attributes.IsGoldEnough(row->gold())) return Refused(reply);

    Unit plan;
    plan.set_type(row->unitType());
    plan.set_id(request.main_building_id());
    plan.set_owner(ClientPlayerId());
    *plan.mutable_pos() = SimulateDBManager::HexToVector3s(request.pos().x(), request.pos().y());
    const UnitPtr building = Database().AddUnit(std::move(plan));
    // The stronghold is given the uid of the stored building, so AddUnit has to come first.
    attributes.AddBuildingToStronghold(building->uid(), static_cast<int>(request.stronghold_id()));
    attributes.CostGold(row->gold());

    // The reply goes out before the unit is announced, so it is also ahead of any mission that the
    // new building triggers.
    Post(eNE_CreateMainBuildingS, reply);
    AnnounceNew(building);
    return reply;
}

NE_CreateSubBuildingS CreateSubBuilding(const NE_CreateSubBuildingC& request) {
    auto reply = ReplyFor(request);
    reply.set_sub_building_id(request.sub_building_id());
    auto& attributes = Database().AttributeManager();
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(request.sub_building_id());
    const UnitPtr building = Database().GetUnit(request.owneruid());
    // CostGold pays as well as checks. It stands last because || stops at the first failure: a
    // missing row or building then costs nothing.
    if (!row || !building || !attributes.CostGold(row->gold())) return Refused(reply);

    // Only the sub-building changes; the building keeps its id, uid and place.
    building->set_subid(request.sub_building_id());
    building->set_state(Unit::eCraft);
    attributes.UpgradeBuilding(building->uid());
    Post(eNE_CreateSubBuildingS, reply);
    AnnounceRebuilt(building);
    return reply;
}

void ChangeCastle(const NE_ChangeCastleC& request) {
    const auto row = DataSystem::GetData<Data::BuildingJsonData>(request.castle_building_id());
    const UnitPtr castle = Database().GetUnit(request.uid());
    // Requests that fail these checks are dropped without a reply. The row must describe a castle,
    // so a castle cannot turn into another kind of building. No gold is taken here.
    if (!row || row->unitType() != Unit::eCastle || !castle) return;
    castle->set_id(request.castle_building_id());
    AnnounceRebuilt(castle);
}

}  // namespace Orv::Network::Handlers
