/*
 * Keeps one AI for each player that needs one, ticks them every frame and passes unit messages on
 * to them. The three creating functions choose the kind of AI by player id and finish with Init,
 * which starts the listening. The dictionary finds an AI by its player's id and the list gives the
 * order of ticking; both hold the same objects and must change together.
 */
#include "ai/ai_manager.hpp"

#include "ai/players/ai_barbarian.hpp"
#include "ai/players/ai_players.hpp"
#include "ai/stages/mystery_stage_manager.hpp"
#include "ai/stages/world_stage_manager.hpp"
#include "core/messages_config.hpp"
#include "core/scene_singleton.hpp"
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "net/notifications.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;
using Data::Database;
namespace Log = Engine::Log;

namespace {

// Gives null for a value outside the enum, which CreateAI then does not store.
std::shared_ptr<AIPlayerBase> MakePlayerAI(AIManager& manager, int64_t playerId, AIManager::emAiType kind) {
    switch (kind) {
        case AIManager::emAiType::LocalPlayer:
            return std::make_shared<AI_Player>(manager, playerId);
        case AIManager::emAiType::Barbarian:
            return std::make_shared<AI_Barbarian>(manager, playerId);
        case AIManager::emAiType::Mystery:
            return std::make_shared<AI_Mystery>(manager, playerId);
        case AIManager::emAiType::WorldPlayer:
            return std::make_shared<AI_WorldPlayer>(manager, playerId);
        case AIManager::emAiType::StagePlayer:
            return std::make_shared<AI_StagePlayer>(manager, playerId);
    }
    return nullptr;
}

}  // namespace

AIManager* AIManager::Instance() {
    return SceneSingleton<AIManager>("AI Manager");
}

void AIManager::CreateWorldAI(const Players& players, const InGameData& reply) {
    for (const Data::PlayerPtr& player : players) {
        if (player->orvid == Database().PlayerOrvID()) {
            CreateAI(player->orvid, emAiType::LocalPlayer);
        } else if (Database().IsBarbarian(player->orvid)) {
            CreateAI(player->orvid, emAiType::Barbarian);
        } else if (Database().Stage() != 0) {
            // Outside a stage the remaining players get no AI, and AssignUnitToAI passes over
            // their units.
            CreateAI(player->orvid, emAiType::StagePlayer);
        }
    }
    // Must follow the loop: a unit whose owner has no AI yet would be dropped.
    AssignAll(reply);
    Init();
}

void AIManager::CreateMysteryAI(const Players& players, const InGameData& reply) {
    for (const Data::PlayerPtr& player : players) {
        if (MysteryStageManager::IsMysteryPlayer(player->orvid)) CreateAI(player->orvid, emAiType::Mystery);
    }
    AssignAll(reply);
    Init();
}

void AIManager::CreateWorldStageAI(const Players& players) {
    for (const Data::PlayerPtr& player : players) {
        if (player->orvid == Database().PlayerOrvID()) CreateAI(player->orvid, emAiType::LocalPlayer);
        // Not an else: if a player passed both tests, this second CreateAI would only log an error
        // and the LocalPlayer AI would stay.
        if (WorldStageManager::IsWorldPlayer(player->orvid)) CreateAI(player->orvid, emAiType::WorldPlayer);
    }
    Init();
}

void AIManager::AssignAll(const InGameData& reply) {
    for (const UnitPtr& unit : reply.units) AssignUnitToAI(unit, NE_UpdateUnitS::eAdd);
}

void AIManager::CreateAI(int64_t playerId, emAiType kind) {
    // The first AI of a player wins; a second request changes nothing.
    if (mPlayerAIDict.contains(playerId)) return Log::Error("[AI] Already Has Player AI (RID:{0}).", playerId);
    if (const std::shared_ptr<AIPlayerBase> player = MakePlayerAI(*this, playerId, kind)) {
        mPlayerAIDict[playerId] = player;
        mPlayerAIList.push_back(player);
    }
}

void AIManager::RemoveAI(int64_t playerId) {
    // The extracted node keeps the AI alive until the function returns, so it can still be
    // compared with the list's entries.
    const auto removed = mPlayerAIDict.extract(playerId);
    if (!removed) return Log::Error("[AI] Player AI (RID:{0}) Doesn't Exit, Can't Delete", playerId);
    std::erase(mPlayerAIList, removed.mapped());
}

void AIManager::ClearAI() {
    mPlayerAIDict.clear();
    mPlayerAIList.clear();
}

void AIManager::Init() {
    // Only the first call gets past this line, so calling several creating functions does not add
    // the listeners twice.
    if (std::exchange(mIsInited, true)) return;
    mMaxHex = {DataSystem::WorldManager().WorldWidth(), DataSystem::WorldManager().WorldHeight()};
    MessageSystem::AddListener(BusKey(eNE_UpdateUnitS), {this, &AIManager::OnUnitUpdate}, false);
    MessageSystem::AddListener(MessagesConfig::AssignNavMeshAgentToUnitOnServer, {this, &AIManager::OnAssignNavAgent});
}

void AIManager::OnDispose() {
    // Mirrors the two AddListener calls in Init, with the same keys and arguments; change them
    // together.
    MessageSystem::RemoveListener(BusKey(eNE_UpdateUnitS), {this, &AIManager::OnUnitUpdate}, false);
    MessageSystem::RemoveListener(MessagesConfig::AssignNavMeshAgentToUnitOnServer,
                                  {this, &AIManager::OnAssignNavAgent});
}

void AIManager::OnFrame() {
    // An Update may lead to AIs being added or removed. The index survives a reallocation of the
    // list, where an iterator would not, and the copied pointer keeps the AI alive until its own
    // Update returns.
    for (size_t i = 0; i < mPlayerAIList.size(); ++i) std::shared_ptr(mPlayerAIList[i])->Update();
}

// Builds the grid at most once for each moment of game time, unless OnUnitUpdate drops it in
// between. The reference dies with the next rebuild or drop, so fetch it anew rather than keep it.
const UnitGrid& AIManager::UnitsNow() {
    if (!grid_ || gridTime_ != Engine::Time::Now()) grid_.emplace(Database().GetAllButEnvObj());
    gridTime_ = Engine::Time::Now();
    return *grid_;
}

void AIManager::AssignUnitToAI(const UnitPtr& unit, NE_UpdateUnitS::EUpdateType updateType) {
    const auto owner = mPlayerAIDict.find(unit->owner());
    if (owner == mPlayerAIDict.end()) return;
    // A unit can leave without being deleted: an ordinary update that brings its hp to 0 also
    // takes it from its AI. Every other update, additions included, goes to UpdateMyUnit.
    const bool leaves = updateType == NE_UpdateUnitS::eDelete || unit->state() == Unit::eBroken ||
                        unit->state() == Unit::eEnterStronghold || unit->hp() <= 0;
    leaves ? owner->second->RemoveMyUnit(unit->uid()) : owner->second->UpdateMyUnit(unit);
}

void AIManager::OnUnitUpdate(const IMessage& message) {
    std::optional<NE_UpdateUnitS> update = Network::Read<NE_UpdateUnitS>(message);
    if (!update || !update->has_unit()) return;
    // An added or deleted unit makes the grid of this moment wrong, so it goes before any AI hears
    // the news. A plain update leaves the set of units as it was and keeps the grid.
    if (update->update_type() != NE_UpdateUnitS::eUpdate) grid_.reset();

    // Moves the unit out of the message, so from here on only `unit` may be read for it; the
    // update type is still intact.
    const UnitPtr unit = UnitPtr::Make(std::move(*update->mutable_unit()));
    AssignUnitToAI(unit, update->update_type());
    if (update->update_type() != NE_UpdateUnitS::eDelete) return;
    // Any AI may have been aiming at the deleted unit, not just its owner's, so all are told.
    for (const auto& player : mPlayerAIList) player->ClearTarget(unit->uid());
}

void AIManager::OnAssignNavAgent(const IMessage& message) {
    const UnitPtr* unit = message.Payload<UnitPtr>();
    if (!unit || !*unit) return;
    for (const auto& player : mPlayerAIList) {
        // The first AI that accepts the unit ends the search.
        if (player->AssignNavAgent(*unit)) return;
    }
}

void AIManager::SwitchUnitAI(Unit::EType kind, int uid, MysteryAI aiType) {
    for (const auto& player : mPlayerAIList) {
        if (player->SwitchUnitAI(kind, uid, aiType)) return;
    }
}

void AIManager::ClearUnitAI(int uid) {
    // The owner is not known here, so every AI is asked, and RemoveMyUnit has to cope with a uid
    // that it does not hold.
    for (const auto& player : mPlayerAIList) player->RemoveMyUnit(uid);
}

void AIManager::FocusUnit(int uid) {
    const WorldObjectPtr object = WorldObjects().GetObjectData(uid);
    // The unit may be gone, or have no transform, by the time it is asked for; then the camera
    // stays where it is and only a log line is written.
    if (!object || !object->RootTransform()) return Log::Info("單位 {0} 已不存在", uid);
    const Engine::Vec3 position = object->RootTransform()->Position();
    MessageSystem::SendMessage(WorldCamera::FocusWorldPosMsgID, position);
    Log::Info("單位 {0} 所在地格 {1}，擁有玩家 {2}", uid, HexUtility::Position2Hex(position).ToString(),
              object->Owner());
}
