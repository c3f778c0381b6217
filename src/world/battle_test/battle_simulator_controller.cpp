#include "world/battle_test/battle_simulator_controller.hpp"

#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "engine/base/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/template.hpp"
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
    if (simulator_) simulator_->Destroy();
    Data::Database().SuspendSaving(false);
}

void BattleSimulatorController::onGetInGameData(const InGameData& reply) {
    DataSystem::PlayerManager().NetRefreshPlayerGameData(reply);
    UiSystem::SwitchTo(UIConfig::UIID::UIMain);
    // Beside the main screen, and out of the screen switches, so that marching leaves it open.
    const auto screen = Engine::Resources::Load<Engine::Template>(
        std::string(UIConfig::ResourceRoot) + UIConfig::uiSettings().at(UIConfig::UIID::UIBattleSimulator).fileName);
    Engine::SceneObject* layer = UiSystem::GetCanvasObject(UIConfig::UILevel::PopUI);
    if (!screen || !layer) return Engine::Log::Error("The battle simulator's screen cannot be shown");
    simulator_ = Engine::Instantiate(*screen, {.parent = layer});
}

void BattleSimulatorController::PlayBGM() {
    AudioSystem::PlayAudio(kBattleMusic);
}
