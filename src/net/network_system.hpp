#pragma once

#include <cstdint>
#include <string>

#include "core/game_system.hpp"
#include "engine/net/reachability.hpp"
#include "net/network_config.hpp"
#include "net/socket_client.hpp"

namespace Engine {
enum class LoadMode;
}

namespace Orv {

// Drives the connection to the remote game server, logs in again when the network comes back, and keeps the server's
// clock. It needs a ReachabilityVerifier on its object.
class NetworkSystem final : public IGameSystem {
public:
    static constexpr int64_t kNoLogin = -1;

    // The player id for the remote login, set by the login click.
    static inline int64_t orvid = kNoLogin;
    static inline NetworkConfig::ConnectType connectType = NetworkConfig::ConnectType::Other;

    // On the socket client unless another is given. One that is not connected is connected first.
    static void Send(client_serial_type id, const google::protobuf::MessageLite& message,
                     Network::SocketCore* socket = nullptr);

    // Connected, and the network is verified.
    static bool IsConnect(const Network::SocketCore* socket);
    static bool IsAutoConnect() { return orvid != kNoLogin; }

    // Closes and connects; with `showMessage`, once the player has confirmed `content`.
    static void Connect(Network::SocketCore& socket, bool showMessage = false, const std::string& content = {});
    static void ConnectLogin();
    static void ReConnect();

    // A box with one button.
    static void ShowNotice(const std::string& content, Engine::Delegate<> confirmed);

    static void RefreshInitializeGameData();

    // Times are seconds since 1970. One from before the application last resumed is ignored.
    static void SyncServerUTCTime(double time);
    // The local clock, and the estimate of the server's.
    static double OriginUTC();
    static double UTC() { return OriginUTC() + diffUTC; }
    static double GetServerUTC() { return serverUTC; }
    static double GetServerDiffUTC() { return diffUTC; }

    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSceneLoaded(const std::string& scene, Engine::LoadMode mode);
    void OnNetStatusChanged(Engine::Reachability status);
    void OnKicked(const IMessage& message);
    Engine::Routine ReconnectAfterKick();

    static inline double nextValidServerUTC = 0;
    static inline double diffUTC = 0;
    static inline double prevUTC = 0;
    static inline double serverUTC = 0;
    static inline Engine::Ref<Engine::ReachabilityVerifier> verifier_;

    bool AppPause = false;
};

void RegisterNetComponents();

}  // namespace Orv
