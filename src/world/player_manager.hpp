#pragma once

#include <string>

#include "simserver/exchanges.hpp"

namespace Orv::Data {

// What the server last told the client about the local player. Reached through DataSystem::PlayerManager.
class PlayerManager final : public Engine::Tracked {
public:
    std::string PlayerName() const { return playerData.data().name(); }
    int64_t Diamond() const { return playerData.data().diamond(); }
    int64_t GemStone() const { return playerData.data().gemstone(); }
    std::string Title() const;

    int64_t Gold() const { return playerGameData.message.gold(); }
    int64_t OrvID() const { return playerGameData.message.orvid(); }
    int64_t TeamID() const { return playerGameData.message.teamid(); }

    void NetRefreshPlayerData(const NE_GetPlayerDataS& reply) { playerData = reply; }
    void NetRefreshPlayerGameData(const InGameData& reply);

private:
    NE_GetPlayerDataS playerData;
    InGameData playerGameData;
};

}  // namespace Orv::Data
