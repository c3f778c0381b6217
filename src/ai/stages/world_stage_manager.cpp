/*
 * Replaces the contents of the world with a scripted stage. SwitchWorldStage empties the database
 * and the AI, and InitData then adds the two scripted sides, creates their AI and sets up the
 * script and its spawners. StageRunner decides when a spawner is due, and Spawn turns that into a
 * server request for an army or a building under the right owner.
 */
#include "ai/stages/world_stage_manager.hpp"

#include "ai/ai_manager.hpp"
#include "core/scene_singleton.hpp"
#include "engine/base/log.hpp"
#include "engine/time/tween.hpp"
#include "net/notifications.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/map/world_manager.hpp"

using namespace Orv;
using Data::Database;
namespace Log = Engine::Log;

namespace {

// Other offsets than the story stage's, so for the same player the sides of the two kinds of stage
// have different ids.
constexpr int64_t kAllyIdOffset = 20000;
constexpr int64_t kEnemyIdOffset = 20001;

constexpr int kAllyNameText = 501003;
constexpr int kEnemyNameText = 281009;

}  // namespace

WorldStageManager* WorldStageManager::Instance() {
    return SceneSingleton<WorldStageManager>("World Stage Manager");
}

int64_t WorldStageManager::NpcID_1() {
    return Database().PlayerOrvID() + kAllyIdOffset;
}

int64_t WorldStageManager::NpcID_2() {
    return Database().PlayerOrvID() + kEnemyIdOffset;
}

// The reverse of the two ids above; a team that is neither Enemy nor NPC belongs to the player.
int64_t WorldStageManager::GetOwnerByTeamType(MysteryTeamType team) {
    if (team == MysteryTeamType::Enemy) return NpcID_2();
    return team == MysteryTeamType::NPC ? NpcID_1() : Database().PlayerOrvID();
}

void WorldStageManager::OnCreate() {
    // The base listens for unit updates. Without this call deaths would go unnoticed, and with
    // them respawns and death triggers.
    StageRunner::OnCreate();
    MessageSystem::AddListener(BusKey(eNE_KillS), {this, &WorldStageManager::OnUnitBeKilled}, false);
}

void WorldStageManager::OnDispose() {
    StageRunner::OnDispose();
    MessageSystem::RemoveListener(BusKey(eNE_KillS), {this, &WorldStageManager::OnUnitBeKilled}, false);
}

void WorldStageManager::SwitchWorldStage(const MysteryStageData* data) {
    // Checked before anything is deleted, so a call without data leaves the world as it is.
    if (!data || Engine::Scenes::IsTearingDown()) return;
    Database().DeleteAllUnitAndBehaviour();
    // Has to come before InitData, which creates the new stage's AI.
    AIManager::Instance()->ClearAI();
    Instance()->ClearData();
    Instance()->InitData(*data);
    Data::WorldManager::SetCheat(true);
    Engine::Tweens::KillAll();
}

void WorldStageManager::InitData(const MysteryStageData& data) {
    Database().AddMysteryPlayer(NpcID_1(), kAllyNameText, Database().PlayerTeamID());
    Database().AddMysteryPlayer(NpcID_2(), kEnemyNameText, Database().EnemyTeamID_2());
    // Both sides must already be in the database, as the AI is created from the list of all
    // players.
    if (AIManager* manager = AIManager::Instance()) manager->CreateWorldStageAI(Database().GetAllPlayers());

    StartScript(data);
    for (const MysteryArmy& army : mStageData->AllArmySpawn) {
        // The player's entries get no spawner in this kind of stage, so looking one up by its
        // SerID finds nothing.
        if (army.TeamType() != MysteryTeamType::Player) AddSpawner(army);
    }
    for (const WorldStageBuilding& building : mStageData->AllBuildingSpawn) {
        if (building.TeamType() != MysteryTeamType::Player) AddSpawner(building);
    }
}

std::vector<int> WorldStageManager::GetGoalTargets(MysteryTeamType team) const {
    std::vector<int> serIDs;
    if (!mStageData || (team != MysteryTeamType::Enemy && team != MysteryTeamType::NPC)) return serIDs;
    for (const MysteryEvent& goal : team == MysteryTeamType::Enemy ? mStageData->EnemyFinalGoal : mStageData->NpcFinalGoal) {
        // Only SerID is used, as it names an entry here and not a counter. File order and
        // duplicates are kept.
        serIDs.push_back(goal.SerID);
    }
    return serIDs;
}

void WorldStageManager::Spawn(const Spawner& spawner, const Network::SocketSimulate::UnitCallback& created) {
    Network::SocketSimulate& server = Network::SocketSimulate::Instance();
    const IStageMoveableUnit& entry = *spawner.entry;
    const int64_t owner = GetOwnerByTeamType(spawner.Team);
    if (spawner.army) {
        Log::Info("產生AI Army serID:{0} tableID:{1}", entry.SerID, entry.TableID());
        server.CreateWorldStageArmy(owner, entry.TableID(), spawner.mSpawnPos, created);
    } else {
        Log::Info("產生AI Building 序號{0}", entry.SerID);
        const int rotation = static_cast<const WorldStageBuilding&>(entry).Rotation;
        server.CreateWorldStageBuilding(entry.TableID(), spawner.mSpawnPos, owner, rotation, created);
    }
}

// Only logs the kill. What a death does to the stage follows from the unit update that StageRunner
// listens for.
void WorldStageManager::OnUnitBeKilled(const IMessage& message) {
    if (const auto kill = Network::Read<NE_KillS>(message)) {
        Log::Info("{0} 擊殺了 {1}", kill->killer_uid(), kill->victim_uid());
    }
}
