/*
 * Keeps the id of the last login for the whole process, and starts a login by sending the player
 * data request with that id through the simulated server.
 */
#include "simserver/simulate_network_system.hpp"

#include "engine/base/log.hpp"
#include "engine/base/wall_clock.hpp"
#include "simserver/fake_server_logic.hpp"

namespace Orv {
namespace {

int64_t loginId = -1;

}  // namespace

void SimulateNetworkSystem::StartLogin(int64_t playerId) {
    // Set before Send, because the handler and its listeners run inside that call and may already
    // ask for orvid().
    loginId = playerId;
    NE_GetPlayerDataC request;
    request.set_orvid(playerId);
    Send(request);
}

int64_t SimulateNetworkSystem::orvid() {
    return loginId;
}

double SimulateNetworkSystem::OriginUTC() {
    return Engine::WallClock::UnixSeconds();
}

void SimulateNetworkSystem::StartGameSystem() {
    Engine::Log::Info("[SimulateNetworkSystem] initialized.");
}

void SimulateNetworkSystem::DestoryGameSystem() {
    Engine::Log::Info("[SimulateNetworkSystem] destroy.");
}

void RegisterSimServerComponents() {
    Engine::ComponentRegistry::Add<SimulateNetworkSystem, FakeServerLogic, TimerLogic, CastleRecovery>();
}

}  // namespace Orv
