#include "world/battle_test/battle_simulator_controller.hpp"

#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "engine/time/routine.hpp"
#include "resources/audio/audio_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_system.hpp"
#include "world/map/world_manager.hpp"
#include "world/player_manager.hpp"

using namespace Orv;

namespace {

constexpr int kBattleMusic = 2;

}  // namespace

void BattleSimulatorController::OnCreate() {
    WorldController::OnCreate();
    Data::SimulateDBManager& database = Data::Database();
    database.SuspendSaving(true);
    database.AddPlayer({.orvid = database.PlayerOrvID(), .TeamID = database.PlayerTeamID()});
    DataSystem::LoadData();
    GameConfig::Init();
}

void BattleSimulatorController::OnActivate() {
    Data::WorldManager::SetCheat(true);
}

// The level's own fog comes up when it has loaded.
void BattleSimulatorController::OnStart() {
    WorldController::OnStart();
    StartRoutine([]() -> Engine::Routine {
        co_await Engine::Seconds(1);
        Data::WorldManager::SetCheat(true);
    }());
}

void BattleSimulatorController::OnDispose() {
    WorldController::OnDispose();
    Data::Database().SuspendSaving(false);
}

void BattleSimulatorController::onGetInGameData(const InGameData& reply) {
    DataSystem::PlayerManager().NetRefreshPlayerGameData(reply);
    UiSystem::SwitchTo(UIConfig::UIID::UIBattleSimulator);
}

void BattleSimulatorController::PlayBGM() {
    AudioSystem::PlayAudio(kBattleMusic);
}
