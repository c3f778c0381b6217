/*
 * Leads from the login scene to the world in a chain of callbacks. OnStart listens for the player
 * data and, after a short wait, asks the SDK for a user id; OnUserId opens the login screen with
 * it. The screen calls loginClick, which starts the login at the simulated server, and the reply
 * arrives in OnPlayerData, which loads the world.
 */
#include "ui/startup/login_controller.hpp"

#include "core/messages_config.hpp"
#include "core/scene_manager.hpp"
#include "data/data_system.hpp"
#include "data/string_config.hpp"
#include "engine/base/log.hpp"
#include "net/network_system.hpp"
#include "net/notifications.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/simulate_network_system.hpp"
#include "ui/ui_system.hpp"
#include "widgets/common/timed_messages.hpp"
#include "world/player_manager.hpp"

using namespace Engine;
using namespace Orv;

namespace {

// Without an account one plays as player 0.
int64_t PlayerIdOf(std::string_view text) {
    // Text that is not a number also gives 0: "12" becomes 12, "abc" becomes 0.
    return ParseInt64(text).value_or(0);
}

}  // namespace

void LoginController::OnStart() {
    AudioSystem::PlayAudio(AudioConfig::OpeningBGM);
    // Registered before any login can start, so that the reply finds its listener.
    MessageSystem::AddListener(BusKey(eNE_GetPlayerDataS), {this, &LoginController::OnPlayerData}, true);
    StartRoutine(AskForUserId());
}

Routine LoginController::AskForUserId() {
    co_await Seconds(0.1f);
    SdkInterface::GetUserID({this, &LoginController::OnUserId});
}

void LoginController::OnUserId(const std::string& userId) {
    Log::Warning("USERID:{}", userId);
    const int64_t id = PlayerIdOf(userId);
    Data::Database().SetPlayerOrvID(id);
    UiSystem::SwitchTo(UIConfig::UIID::UILogin, UILoginData{{this, &LoginController::loginClick}, id});
    OrvAnalysis::GetPlayerOrvID(userId);
    OrvAnalysis::Log(OrvAnalysis::Event::Login);
}

void LoginController::loginClick(const std::string& accountName) {
    // Only an empty name is refused; one that is not a number logs in as player 0.
    if (accountName.empty()) {
        WarningMessageWidget::Create(StringConfig::AccountEmpty());
        return;
    }
    SpawnSystem::SpawnPoolUIWidget(SpawnConfig::UIWidgetEnum::ConnectMessage);
    const int64_t id = PlayerIdOf(accountName);
    SimulateNetworkSystem::StartLogin(id);
    NetworkSystem::orvid = id;
}

void LoginController::OnPlayerData(const IMessage& message) {
    const auto reply = Network::Read<NE_GetPlayerDataS>(message);
    // An unreadable reply is dropped, and the login scene stays.
    if (!reply) return;
    // Stored before the scene changes, so that the world starts with this player's data.
    DataSystem::PlayerManager().NetRefreshPlayerData(*reply);
    MessageSystem::SendMessage(this, MessagesConfig::CancelConnectMessage);
    SceneManager::Instance().LoadSceneAsync(SceneKey::world);
}
