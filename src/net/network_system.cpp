/*
 * Ties the game connection to the engine's frames, scene loads and network changes. Each frame
 * pumps the socket client, whose messages and states come back over the bus to the listeners set
 * after a scene load. A verified network starts the login again if a player id is set, a failed
 * connection is tried again, and a kick waits for the player's confirmation before it reconnects.
 * The clock and the verifier are static, so the static methods can use them without an instance.
 */
#include "net/network_system.hpp"

#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/base/wall_clock.hpp"
#include "engine/scene/scenes.hpp"
#include "net/login_handler.hpp"
#include "net/notifications.hpp"
#include "proto/GameModel.pb.h"
#include "proto/LoginModel.pb.h"
#include "resources/spawn_system.hpp"
#include "widgets/common/connect_message.hpp"
#include "widgets/common/yes_message.hpp"

namespace Orv {

using namespace Engine;
using namespace Network;

namespace {

void OnTimeSync(const IMessage& message) {
    if (const auto sync = Read<NE_TimeSyncS>(message)) NetworkSystem::SyncServerUTCTime(sync->ute_nsecond());
}

void OnConnectFailed(const IMessage& message) {
    SocketCore* socket = SocketCore::SenderOf(message);
    if (!socket) return;
    // Another failure leads back here, so the attempts go on until one succeeds. The socket
    // announces a failure one second late, which keeps the attempts apart.
    NetworkSystem::Connect(*socket);
    Log::Info("{} Server connect failed.", socket->ToString());
}

void OnLogout(const IMessage&) {
    Log::Warning("playerLogoutMsg.");
}

}  // namespace

void NetworkSystem::StartGameSystem() {
    Log::Info("[NetworkSystem] initialized.");
    Scenes::Loaded() += {this, &NetworkSystem::OnSceneLoaded};
}

void NetworkSystem::DestoryGameSystem() {
    Log::Info("[NetworkSystem] destroy.");
    Scenes::Loaded() -= {this, &NetworkSystem::OnSceneLoaded};
}

void NetworkSystem::OnStart() {
    verifier_ = GetComponent<ReachabilityVerifier>();
    // Without the verifier IsConnect stays false and no status change is heard.
    if (!verifier_) return Log::Error("[NetworkSystem] There is no ReachabilityVerifier on its object");
    verifier_->statusChanged += {this, &NetworkSystem::OnNetStatusChanged};
}

void NetworkSystem::Update() {
    SocketClient::Instance().update();
}

void NetworkSystem::OnApplicationPause(bool paused) {
    // True only on the step from paused to running. The server time estimated at that moment
    // becomes the lower limit: after a resume at 1000, a sync of 990 that was still waiting is
    // dropped.
    if (std::exchange(AppPause, paused) && !paused) nextValidServerUTC = UTC();
}

void NetworkSystem::Send(client_serial_type id, const google::protobuf::MessageLite& message, SocketCore* socket) {
    if (!socket) socket = &SocketClient::Instance();
    // This only starts an attempt. The message waits in the socket's queue, which a new connection
    // does not clear.
    if (!socket->IsConnect()) Connect(*socket);
    socket->Send(id, message);
}

bool NetworkSystem::IsConnect(const SocketCore* socket) {
    return socket && socket->IsConnect() && verifier_ && verifier_->Status() == Reachability::Verified;
}

void NetworkSystem::Connect(SocketCore& socket, bool showMessage, const std::string& content) {
    // The confirmed call leaves showMessage at false, so it connects without asking again.
    if (showMessage) return ShowNotice(content, {&socket, [&socket] { Connect(socket); }});
    // An established connection has to be closed first, because connect() returns at once while
    // there is one.
    socket.disconnect();
    socket.connect();
}

void NetworkSystem::ConnectLogin() {
    LoginHandler::Instance().DisconnectLogin();
    LoginHandler::Instance().StartLogin();
}

void NetworkSystem::ReConnect() {
    // StartLogin does nothing while the socket client is connected and the network verified, so
    // the connection must go first.
    SocketClient::Instance().disconnect();
    ConnectLogin();
}

void NetworkSystem::ShowNotice(const std::string& content, Delegate<> confirmed) {
    YesMessage::ShowMessage(content, DataSystem::GetString(NetworkConfig::NoticeTitleID),
                            {kApplication, [confirmed](const std::any&) { confirmed(); }});
}

void NetworkSystem::RefreshInitializeGameData() {
    Send(eNE_GetPlayerCacheDataC, NE_GetPlayerCacheDataC());
}

double NetworkSystem::OriginUTC() {
    return WallClock::UnixSeconds();
}

void NetworkSystem::SyncServerUTCTime(double time) {
    const double difference = time - OriginUTC();
    // A rejected time leaves the clock untouched.
    if (time < nextValidServerUTC) {
        return Log::Info("過舊的Server同步時間：{}，捨棄。(不正確的誤差：{})", ToText(time), ToText(difference));
    }
    prevUTC = std::exchange(serverUTC, time);
    // The difference carries the server's clock between syncs: with a server time of 1005 at local
    // 1000 it is 5, and at local 1010 UTC() gives 1015.
    diffUTC = difference;
    Log::Warning("synchronous ServerUTC:{}, PrevUTC:{}, 誤差:{}", ToText(serverUTC), ToText(prevUTC), ToText(diffUTC));
}

// A scene switch empties the bus, but not before each of its loads.
void NetworkSystem::OnSceneLoaded(const std::string&, LoadMode mode) {
    if (mode != LoadMode::Single) return;
    const std::pair<std::string, MessageHandler> listeners[] = {
        {BusKey(eNE_ClosePlayerConnectS), {this, &NetworkSystem::OnKicked}},
        {BusKey(eNE_TimeSyncS), &OnTimeSync},
        {std::string(BusKey(NetState::NS_Connect_Failed)), &OnConnectFailed},
        {BusKey(eNE_PlayerLogout), &OnLogout},
    };
    for (const auto& [type, handler] : listeners) {
        // Removing first keeps a listener that is still on the bus from being added twice.
        MessageSystem::RemoveListener(type, handler);
        MessageSystem::AddListener(type, handler);
    }
    // Released only now, so that messages held back during the load find the listeners above.
    SocketCore::HoldReceiveHandle(false);
}

void NetworkSystem::OnNetStatusChanged(Reachability status) {
    Log::Warning("Net status changed:{0}, socketClient:{1}, socketLogin:{1}, checkAutoConnect:{2}",
                 EnumNames(status)[static_cast<size_t>(status)], ToText(SocketClient::Instance().IsConnect()),
                 ToText(IsAutoConnect()));
    if (status == Reachability::Verified) {
        // The game can be played whether or not a remote login follows.
        MessageSystem::SendMessage(this, MessagesConfig::CancelConnectMessage);
        if (IsAutoConnect()) ReConnect();
    } else if (!ConnectMessage::isVisiable) {
        // Spawned only if none is visible, so several unverified statuses in a row do not stack
        // boxes.
        SpawnSystem::SpawnPoolUIWidget<ConnectMessage>(SpawnConfig::UIWidgetEnum::ConnectMessage);
    }
}

void NetworkSystem::OnKicked(const IMessage& message) {
    const auto kick = Read<NE_ClosePlayerConnectS>(message);
    if (!kick) return;
    ShowNotice(NetworkConfig::GetResultString(kick->serial(), kick->reason()),
               {this, [this] { StartRoutine(ReconnectAfterKick()); }});
}

Routine NetworkSystem::ReconnectAfterKick() {
    constexpr float kPause = 0.5f;
    SocketClient::Instance().disconnect();
    // Frames go on during the pause, so the socket's update can take in the states queued by the
    // old connection before the new attempt.
    co_await Seconds(kPause);
    SocketClient::Instance().connect();
}

void RegisterNetComponents() {
    ComponentRegistry::Add<NetworkSystem>();
}

}  // namespace Orv
