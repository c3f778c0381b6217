#pragma once

#include <array>
#include <string>
#include <utility>

#include "core/message.hpp"
#include "core/singleton.hpp"

namespace Orv::Network {

// The handshake with a remote game server: version, account, player login, player data, and then the world scene.
class LoginHandler final : public Utils::Singleton<LoginHandler>, public Engine::Tracked {
public:
    // Nothing while the socket client is connected and the network verified.
    void StartLogin();
    void DisconnectLogin();
    void AutoLogin();

    // Only the system versions must match. If they do not, the player is sent to the store.
    bool IsLegalServerVersion(int sys, int big, int small, int num);

private:
    std::array<std::pair<std::string, MessageHandler>, 6> Listeners();
    void CancelConnectOverlay();

    void OnConnected(const IMessage& message);
    void OnConnectFailed(const IMessage& message);
    void OnVersionInfo(const IMessage& message);
    void OnAccountCheck(const IMessage& message);
    void OnPlayerLogin(const IMessage& message);
    void OnPlayerData(const IMessage& message);
};

}  // namespace Orv::Network
