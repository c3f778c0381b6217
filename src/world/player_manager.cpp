/*
 * Keeps the server's latest word on the local player and owns the registry of map objects, which
 * the free function WorldObjects hands to other code. RegisterUpdateNetMsg starts a scene with a
 * new registry and fresh listeners. The in-game data then passes through NetRefreshPlayerGameData,
 * which stores the reply and makes an object for each unit. Those objects get their parent from
 * the running WorldController, so it has to have started before the reply is handled.
 */
#include "world/player_manager.hpp"

#include <algorithm>

#include "data/data_system.hpp"
#include "engine/app/app.hpp"
#include "engine/app/language.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "net/network_system.hpp"
#include "net/notifications.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/world_controller.hpp"

// Fetch the registry afresh for each use: RegisterUpdateNetMsg destroys the old one, and a
// reference kept across it would dangle.
WorldObjectPool& WorldObjects() {
    return Orv::DataSystem::PlayerManager().WorldObjectPool();
}

namespace Orv {

Data::PlayerManager& DataSystem::PlayerManager() {
    return Utils::Singleton<Data::PlayerManager>::Instance();
}

namespace Data {
namespace {

Engine::SceneObject* RootFor(Unit::EType kind) {
    const WorldController* controller = WorldController::instance();
    if (!controller) return nullptr;
    return IsTroop(kind) ? controller->rootSoldierObjects() : controller->rootBuildingObjects();
}

}  // namespace

PlayerManager::PlayerManager() : worldObjectPool(std::make_unique<::WorldObjectPool>()) {}

// Defined here because the header merely forward-declares WorldObjectPool, and unique_ptr needs
// the complete type to delete it.
PlayerManager::~PlayerManager() = default;

std::string PlayerManager::Title() const {
    return DataSystem::GetString(playerData.data().title_tid());
}

void PlayerManager::RegisterUpdateNetMsg() {
    worldObjectPool->ClearAll();
    worldObjectPool = std::make_unique<::WorldObjectPool>();
    // Whoever would have removed them has gone with the scene.
    DataSystem::WorldManager().ClearLines();

    const auto listen = [](client_serial_type id, const MessageHandler& handler) {
        // Removing before adding leaves a single registration even if the bus still holds the
        // handler from an earlier call.
        MessageSystem::RemoveListener(BusKey(id), handler, false);
        MessageSystem::AddListener(BusKey(id), handler, false);
    };
    listen(eNE_GetPlayerCacheDataS, {this, &PlayerManager::Recv_GetPlayerCacheData});
    listen(eNE_SetPlayerCacheDataS, {this, &PlayerManager::Recv_SetPlayerCacheData});
}

void PlayerManager::Update() {
    worldObjectPool->Update();
}

void PlayerManager::NetRefreshPlayerGameData(const InGameData& reply) {
    // Buildings first and armies last, so that an army finds what it is attacking.
    UnitList units = reply.units;
    // Sorts a copy by descending type and keeps the reply's order among equals: types 2, 5, 2
    // become 5, 2, 2. playerGameData keeps the reply's own order, which decides the castle that
    // GetMainPlayerData finds first.
    std::ranges::stable_sort(units, std::greater(), [](const UnitPtr& unit) { return unit->type(); });
    playerGameData = reply;
    for (const UnitPtr& unit : units) {
        worldObjectPool->AddObjectData(WorldObjectData::Create(unit, NE_UpdateUnitS::eUpdate, RootFor(unit->type())));
    }
}

UnitPtr PlayerManager::GetMainPlayerData() const {
    for (const UnitPtr& unit : playerGameData.units) {
        if (unit->type() == Unit::eCastle && unit->owner() == Database().PlayerOrvID()) return unit;
    }
    return nullptr;
}

void PlayerManager::FocusMainCity(int delay) {
    const UnitPtr castle = GetMainPlayerData();
    // Without a castle no message goes out, and the camera is left as it is.
    if (castle) MessageSystem::SendMessage(this, WorldCamera::FocusWorldPosMsgID, castle.Position(), delay);
}

Engine::Language PlayerManager::GetSystemLanguage() {
    return Engine::App::DeviceLanguage();
}

ELanguage PlayerManager::GetSystemELanguage() {
    switch (GetSystemLanguage()) {
        case Engine::Language::ChineseSimplified:
            return eLGG_SChinese;
        case Engine::Language::ChineseTraditional:
            return eLGG_TChinese;
        default:
            return eLGG_English;
    }
}

void PlayerManager::Send_SetPlayerCacheData() {
    NetworkSystem::Send(eNE_SetPlayerCacheDataC, NE_SetPlayerCacheDataC());
}

// The game keeps nothing in the server's cache, so its replies are read and dropped.
void PlayerManager::Recv_GetPlayerCacheData(const IMessage& message) {
    Network::Read<NE_GetPlayerCacheDataS>(message);
}

void PlayerManager::Recv_SetPlayerCacheData(const IMessage& message) {
    Network::Read<NE_SetPlayerCacheDataS>(message);
}

}  // namespace Data
}  // namespace Orv
