/*
 * Keeps track of which heroes are stationed in which castle, finds the nearest castle of an owner
 * or team, and carries out a conquest. A castle has two records under one uid: its unit, with
 * owner and team, and its StrongholdInfo, with owner and heroes. OccupyStronghold brings both up
 * to date, passing on the unit, its buffs and its buildings before it moves the heroes to a
 * refuge. The borders are rebuilt from the castles' owners, so they are drawn only after the
 * handover.
 */
#include "ai/ai_manager.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "simserver/socket_simulate.hpp"
#include "simserver/unit_rows.hpp"
#include "terrain/borders/city_area.hpp"
#include "world/objects/world_object_pool.hpp"

namespace Orv::Data {

using Network::SocketSimulate;

namespace {

// The first of equally near castles wins.
template <class Predicate>
UnitPtr NearestCastle(const SimulateDBManager& database, Engine::Vec3 point, Predicate qualifies) {
    UnitPtr nearest;
    float nearestDistance = 0;
    for (const UnitPtr& castle : database.GetUnitsByType({Unit::eCastle})) {
        const float distance = glm::distance(point, castle.Position());
        // The distance counts only once a castle has been chosen, so the starting 0 never acts as
        // a limit. Qualifying castles at 5, 3 and 3 give the second; with none, the result is
        // null.
        if (!qualifies(*castle) || (nearest && distance >= nearestDistance)) continue;
        nearest = castle;
        nearestDistance = distance;
    }
    return nearest;
}

// Owner and team change together, because some castle searches go by the one and some by the
// other.
void HandOver(Unit& unit, const Player& newOwner) {
    unit.set_owner(newOwner.orvid);
    unit.set_teamid(newOwner.TeamID);
}

}  // namespace

bool SimulateDBManager::StrongholdInfo::BelongSelf() const {
    return owner == Database().PlayerOrvID();
}

const SimulateDBManager::StrongholdInfo* SimulateDBManager::GetStrongholdInfo(int castleUid) const {
    const auto found = _strongholdInfos.find(castleUid);
    return found == _strongholdInfos.end() ? nullptr : &found->second;
}

void SimulateDBManager::AddHeroToStronghold(int heroId, int castleUid, int64_t owner) {
    if (owner == 0) owner = PlayerOrvID();
    // Makes an entry with this owner only if the castle has none. An existing entry keeps its
    // owner, which the test below relies on.
    StrongholdInfo& home = _strongholdInfos.try_emplace(castleUid, StrongholdInfo{.owner = owner}).first->second;
    if (home.owner != owner) {
        Engine::Log::Warning("英雄進駐據點所有權錯誤!");
        return;
    }
    // A hero is stationed in one castle per owner, so it leaves the others first. This covers the
    // target too: adding 7 to a castle with 7 and 9 gives 9 and 7. Another owner's hero with the
    // same id stays where it is.
    for (auto& [uid, info] : _strongholdInfos) {
        if (info.owner == owner) std::erase(info.heros, heroId);
    }
    home.heros.push_back(heroId);
}

void SimulateDBManager::RemoveHeroFromStronghold(int heroId, int castleUid) {
    const auto found = _strongholdInfos.find(castleUid);
    if (found != _strongholdInfos.end()) std::erase(found->second.heros, heroId);
}

void SimulateDBManager::TransferAllHerosBetweenStronghold(int fromUid, int toUid) {
    // The entry is taken out of the map before the loop, since AddHeroToStronghold erases the hero
    // from the owner's lists and would otherwise change the one being walked.
    const auto source = _strongholdInfos.extract(fromUid);
    if (!source) {
        Engine::Log::Info("欲轉移之來源據點不存在!{}", fromUid);
        return;
    }
    for (const int heroId : source.mapped().heros) AddHeroToStronghold(heroId, toUid, source.mapped().owner);
}

Engine::Vec3 SimulateDBManager::GetStrongholdPosByHero(int heroId, int64_t owner) const {
    if (owner == 0) owner = PlayerOrvID();
    for (const auto& [uid, info] : _strongholdInfos) {
        if (info.owner != owner || std::ranges::find(info.heros, heroId) == info.heros.end()) continue;
        // Where the drag of the hero's portrait starts: so only a castle that is shown counts.
        const WorldObjectPtr castle = WorldObjects().GetObjectData(uid);
        if (const Engine::SceneObject* model = castle ? castle->ModelRoot() : nullptr) return model->Position();
    }
    return {};
}

UnitPtr SimulateDBManager::GetNearestStronghold(int64_t owner, Engine::Vec3 point) const {
    return NearestCastle(*this, point, [owner](const Unit& castle) { return castle.owner() == owner; });
}

UnitPtr SimulateDBManager::GetNearestEnemyStronghold(int teamId, Engine::Vec3 point) const {
    return NearestCastle(*this, point, [teamId](const Unit& castle) { return castle.teamid() != teamId; });
}

UnitPtr SimulateDBManager::GetNearestTeamStronghold(int teamId, Engine::Vec3 point) const {
    return NearestCastle(*this, point, [teamId](const Unit& castle) { return castle.teamid() == teamId; });
}

void SimulateDBManager::OccupyStronghold(int castleUid, int64_t newOwner) {
    const PlayerPtr victor = GetPlayer(newOwner);
    const UnitPtr castle = GetUnit(castleUid);
    if (!castle || castle->type() != Unit::eCastle) return;
    if (!victor) {
        Engine::Log::Warning("Castle {} cannot pass to {}, who is no player", castleUid, newOwner);
        return;
    }
    // Both must match, so a castle whose owner has changed team still goes through the handover.
    if (castle->owner() == newOwner && castle->teamid() == victor->TeamID) return;

    if (newOwner == PlayerOrvID()) ReportConquest(*castle);

    // Read before HandOver overwrites it; the search for a refuge needs it.
    const int64_t loser = castle->owner();
    HandOver(*castle, *victor);
    SocketSimulate::Publish(castle);
    // Both calls name the castle by the same uid, so the old buffs go before the new owner's are
    // added.
    attributeManager_->RemoveUnitBuff(castleUid);
    if (const auto row = BuildingRowOf(*castle)) {
        attributeManager_->AddBuildingBuff(castleUid, newOwner, row->attributesID());
    }
    TransferBuildings(castleUid, *victor);
    if (const auto events = WorldEvents()) events->CheckStrongholdBelongToPlayer();
    RefreshAllCityForceColor();

    // The castle already carries its new owner, so a search for the loser's castles passes over
    // it.
    if (const UnitPtr refuge = GetNearestStronghold(loser, castle.Position())) {
        TransferAllHerosBetweenStronghold(castleUid, refuge->uid());
    } else {
        Engine::Log::Warning("被佔領據點英雄找不到轉移據點!");
    }
    // The transfer has already taken the entry out if there was a refuge; otherwise it goes here,
    // and its heroes are stationed nowhere. Left in place, it would still name the old owner, and
    // AddHeroToStronghold would turn the new owner's heroes away.
    RemoveStronghold(castleUid);
    MessageSystem::SendMessage(MessagesConfig::OccupyStronghold, castleUid);
}

// Before the castle changes hands: a force is destroyed when it loses its last one.
void SimulateDBManager::ReportConquest(const Unit& castle) const {
    OrvAnalysis::Log(OrvAnalysis::Event::Occupy, {OrvAnalysis::CityInfo(castle.id()), OrvAnalysis::GameTime()});
    const auto sameForce = [&](const UnitPtr& other) { return other->teamid() == castle.teamid(); };
    const auto events = WorldEvents();
    // The castle still has its old team and counts itself, so a count of 1 means that it is the
    // force's last.
    if (events && std::ranges::count_if(GetUnitsByType({Unit::eCastle}), sameForce) <= 1) {
        events->CheckCondition(::WorldEvents::WorldEvent::Timing::PlayerDestroyForce, castle.teamid());
    }
}

// Detaching takes a building's buffs from its old owner, and attaching gives them to the new one.
void SimulateDBManager::TransferBuildings(int castleUid, const Player& newOwner) {
    // The loop walks a list of its own, so removing and adding buildings inside it does not
    // disturb it. A castle without a list gives an empty one.
    for (const int uid : attributeManager_->GetStrongholdBuildings(castleUid).value_or(std::vector<int>())) {
        const UnitPtr building = GetUnit(uid);
        if (!building) continue;
        HandOver(*building, newOwner);
        attributeManager_->RemoveBuilding(uid);
        if (AIManager* ai = AIManager::Instance()) ai->ClearUnitAI(uid);
        SocketSimulate::Publish(building);
        // Asked again after Publish, so that a building no longer in the store is not attached to
        // the castle.
        if (IsStored(building)) attributeManager_->AddBuildingToStronghold(uid, castleUid);
    }
}

std::vector<int> SimulateDBManager::GetPlayerCityIDs(int64_t playerId) const {
    std::vector<int> cities;
    for (const UnitPtr& castle : GetMapUnitsByType(Unit::eCastle)) {
        const auto row = BuildingRowOf(*castle);
        if (row && castle->owner() == playerId) cities.push_back(row->CityID());
    }
    return cities;
}

std::vector<SimulateDBManager::PlayerCityData> SimulateDBManager::getAllPlayerCitys() const {
    std::vector<PlayerCityData> areas;
    for (const PlayerPtr& player : players) {
        const auto color = DataSystem::GetData<ColorJsonData>(player->forceColorID);
        // A player whose colour has no row is left out and gets no border.
        if (color)
            areas.push_back({player->orvid, GetPlayerCityIDs(player->orvid), color->InColor(), color->OutColor()});
    }
    return areas;
}

void SimulateDBManager::RefreshAllCityForceColor() const {
    CityArea* borders = CityArea::Instance();
    if (!borders) return;
    // All areas are cleared first, because a player who has lost a castle must not keep the old
    // outline.
    borders->ClearAll();
    for (const PlayerCityData& area : getAllPlayerCitys()) {
        borders->SetArea(area.orvID, area.cityIDs, area.inColor, area.outColor);
    }
}

}  // namespace Orv::Data
