#pragma once

#include <memory>
#include <string>

#include "simserver/exchanges.hpp"

class WorldObjectPool;
namespace Engine {
enum class Language;
}
namespace Orv {
class IMessage;
}

namespace Orv::Data {

// What the server last told the client about the local player, and the registry of the objects on the map. Reached
// through DataSystem::PlayerManager.
class PlayerManager final : public Engine::Tracked {
public:
    PlayerManager();
    ~PlayerManager();

    std::string PlayerName() const { return playerData.data().name(); }
    int64_t Diamond() const { return playerData.data().diamond(); }
    int64_t GemStone() const { return playerData.data().gemstone(); }
    std::string Title() const;

    int64_t Gold() const { return playerGameData.message.gold(); }
    int64_t OrvID() const { return playerGameData.message.orvid(); }
    int64_t TeamID() const { return playerGameData.message.teamid(); }

    // Empty until the scene's in-game data has come.
    ::WorldObjectPool& WorldObjectPool() const { return *worldObjectPool; }

    // After every single-mode scene load: a new registry, and the listeners that the scene switch has dropped.
    void RegisterUpdateNetMsg();
    // Once per fixed step.
    void Update();

    void NetRefreshPlayerData(const NE_GetPlayerDataS& reply) { playerData = reply; }
    // Also makes the object of every unit, under the roots of the world scene's controller.
    void NetRefreshPlayerGameData(const InGameData& reply);

    // The local player's first castle in the in-game data, or none.
    UnitPtr GetMainPlayerData() const;
    // Has the camera look at that castle, after so many hundredths of a second.
    void FocusMainCity(int delay = 0);

    static Engine::Language GetSystemLanguage();
    static ELanguage GetSystemELanguage();

    void Send_SetPlayerCacheData();

private:
    void Recv_GetPlayerCacheData(const IMessage& message);
    void Recv_SetPlayerCacheData(const IMessage& message);

    NE_GetPlayerDataS playerData;
    InGameData playerGameData;
    std::unique_ptr<::WorldObjectPool> worldObjectPool;
};

}  // namespace Orv::Data
