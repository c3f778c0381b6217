/*
 * Carries a login from the socket connection to the world scene as a chain of replies, each
 * handler sending the request that leads to the next. The order is version, account check, player
 * login, player data. StartLogin registers the handlers and DisconnectLogin removes them. A reply
 * that cannot be read stops the chain at that step.
 */
#include "net/login_handler.hpp"

#include "core/messages_config.hpp"
#include "core/scene_manager.hpp"
#include "data/data_system.hpp"
#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "net/network_system.hpp"
#include "net/notifications.hpp"
#include "proto/LoginModel.pb.h"
#include "resources/update/bundle_downloader.hpp"
#include "widgets/common/timed_messages.hpp"
#include "world/player_manager.hpp"

namespace Orv::Network {

using namespace Engine;

namespace {

BundleDownloader::Version ClientVersion() {
    // Without a known client version, a default-constructed one is sent and compared.
    return BundleDownloader::CLIENT_VER.value_or(BundleDownloader::Version());
}

// Logs the outcome of any socket's attempt; true when it was the socket client's.
bool IsAboutClient(const IMessage& message, std::string_view outcome) {
    const SocketCore* socket = SocketCore::SenderOf(message);
    Log::Warning("{} Server connect {}.", socket ? socket->ToString() : "", outcome);
    // Other sockets post the same messages; their outcome is logged, but it must not move the
    // login on. A message without a socket also gives false.
    return socket == &SocketClient::Instance();
}

}  // namespace

// Adding and removing both go through this one table, so a handler listed here is covered by both.
std::array<std::pair<std::string, MessageHandler>, 6> LoginHandler::Listeners() {
    return {{
        {std::string(BusKey(NetState::NS_Connected)), {this, &LoginHandler::OnConnected}},
        {std::string(BusKey(NetState::NS_Connect_Failed)), {this, &LoginHandler::OnConnectFailed}},
        {BusKey(eNE_VersionInfoS), {this, &LoginHandler::OnVersionInfo}},
        {BusKey(eNE_AccountCheckS), {this, &LoginHandler::OnAccountCheck}},
        {BusKey(eNE_PlayerLoginS), {this, &LoginHandler::OnPlayerLogin}},
        {BusKey(eNE_GetPlayerDataS), {this, &LoginHandler::OnPlayerData}},
    }};
}

void LoginHandler::StartLogin() {
    // An open connection is left alone, with its listeners as they are.
    if (NetworkSystem::IsConnect(&SocketClient::Instance())) return;
    for (const auto& [type, handler] : Listeners()) {
        // They are still there when an earlier login lost its connection.
        MessageSystem::RemoveListener(type, handler);
        MessageSystem::AddListener(type, handler);
    }
    // Connecting comes last, so that the handlers are in place before the outcome is posted.
    SocketClient::Instance().connect();
}

void LoginHandler::DisconnectLogin() {
    SocketClient::Instance().disconnect();
    for (const auto& [type, handler] : Listeners()) MessageSystem::RemoveListener(type, handler);
}

void LoginHandler::AutoLogin() {
    // StartLogin returns at once while the client is connected, so the old connection has to be
    // closed first.
    SocketClient::Instance().disconnect();
    StartLogin();
}

bool LoginHandler::IsLegalServerVersion(int sys, int big, int small, int num) {
    Log::Info("server ver:{}.{}.{}.{}", sys, big, small, num);
    if (sys == ClientVersion().SysVer) return true;
    CancelConnectOverlay();
    NetworkSystem::ShowNotice(DataSystem::GetString(BundleDownloader::kOutdatedText), &BundleDownloader::GoToStore);
    return false;
}

void LoginHandler::CancelConnectOverlay() {
    MessageSystem::SendMessage(this, MessagesConfig::CancelConnectMessage);
}

void LoginHandler::OnConnected(const IMessage& message) {
    // From here the version request goes out, and its reply arrives in OnVersionInfo.
    if (!IsAboutClient(message, "Success")) return;
    const BundleDownloader::Version version = ClientVersion();
    NE_VersionInfoC request;
    request.set_ver_sys(version.SysVer);
    request.set_ver_big(version.BigVer);
    request.set_ver_small(version.SmallVer);
    request.set_ver_num(version.SerNum);
    NetworkSystem::Send(eNE_VersionInfoC, request);
}

void LoginHandler::OnConnectFailed(const IMessage& message) {
    if (!IsAboutClient(message, "Failed")) return;
    WarningMessageWidget::Create(DataSystem::GetString(NetworkConfig::SystemFailureID));
}

void LoginHandler::OnVersionInfo(const IMessage& message) {
    const auto reply = Read<NE_VersionInfoS>(message);
    if (!reply || !IsLegalServerVersion(reply->ver_sys(), reply->ver_big(), reply->ver_small(), reply->ver_num()))
        return;
    // Without automatic connection the chain pauses here, with the connection open and the version
    // accepted.
    if (!NetworkSystem::IsAutoConnect()) return;
    NE_AccountCheckC request;
    request.set_orvid(NetworkSystem::orvid);
    NetworkSystem::Send(eNE_AccountCheckC, request);
}

void LoginHandler::OnAccountCheck(const IMessage& message) {
    const auto reply = Read<NE_AccountCheckS>(message);
    if (!reply) return;
    // A failed account check ends the attempt: the connection is closed, the listeners are
    // removed, and the notice is given App::Quit as its action.
    if (reply->result() != NE_AccountCheckS::eSucceed) {
        CancelConnectOverlay();
        DisconnectLogin();
        return NetworkSystem::ShowNotice(NetworkConfig::GetResultString(reply->serial(), reply->result()), &App::Quit);
    }
    NE_PlayerLoginC request;
    request.set_orvid(NetworkSystem::orvid);
    NetworkSystem::Send(eNE_PlayerLoginC, request);
}

void LoginHandler::OnPlayerLogin(const IMessage& message) {
    const auto reply = Read<NE_PlayerLoginS>(message);
    if (!reply) return;
    // A refused login is milder than a failed account check: it shows a warning and leaves both
    // the connection and the listeners in place.
    if (reply->result() != NE_PlayerLoginS::eSucceed) {
        CancelConnectOverlay();
        WarningMessageWidget::Create(NetworkConfig::GetResultString(reply->serial(), reply->result()));
    } else if (IsLegalServerVersion(reply->ver_sys(), reply->ver_big(), reply->ver_small(), reply->ver_num())) {
        // The version that comes with the login reply has to pass as well before the clock is
        // synchronized and the player's data requested.
        NetworkSystem::SyncServerUTCTime(reply->ute_nsecond());
        NetworkSystem::Send(eNE_GetPlayerDataC, NE_GetPlayerDataC());
    }
}

void LoginHandler::OnPlayerData(const IMessage& message) {
    const auto reply = Read<NE_GetPlayerDataS>(message);
    if (!reply) return;
    // The data is stored before the scene starts to load, so the world scene can rely on finding
    // it.
    DataSystem::PlayerManager().NetRefreshPlayerData(*reply);
    CancelConnectOverlay();
    SceneManager::Instance().LoadSceneAsync(SceneKey::world);
}

}  // namespace Orv::Network
