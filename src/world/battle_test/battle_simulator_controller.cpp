/*
 * Runs a world scene on the simulated database, with saving suspended from creation to disposal.
 * OnCreate prepares the player and the tables, the reply with the player's game data opens the
 * main screen and puts the simulator screen beside it, and OnDispose removes that screen and lets
 * saving resume. The other overrides choose the music, the birth effect and the surround text.
 */
#include "world/battle_test/battle_simulator_controller.hpp"

#include <fmt/format.h>

#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/routine.hpp"
#include "net/notifications.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_system.hpp"
#include "widgets/hud/hert_widget.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_data.hpp"
#include "world/objects/world_object_pool.hpp"
#include "world/player_manager.hpp"

using namespace Orv;

namespace {

constexpr int kBattleMusic = 2;
constexpr int kOwnStyle = 8, kOtherStyle = 10;
const Engine::Vec3 kSurroundOffset{0, 3, 1.5f};

}  // namespace

void BattleSimulatorController::OnCreate() {
    WorldController::OnCreate();
    Data::SimulateDBManager& database = Data::Database();
    // Comes before AddPlayer, so that the player made for this scene already falls under the
    // suspension.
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
    // The lambda must stay without captures: they would live in the temporary closure, which is
    // gone by the time the coroutine resumes after its wait.
    StartRoutine([]() -> Engine::Routine {
        co_await Engine::Seconds(1);
        Data::WorldManager::SetCheat(true);
    }());
}

void BattleSimulatorController::OnDispose() {
    WorldController::OnDispose();
    // The reference is empty when no reply came or the screen could not be made.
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

void BattleSimulatorController::AddUnitEffect(WorldObjectData& data) {
    if (data.UnitType() != Unit::eBarbarian) return;
    // A barbarian whose id has no monster row simply gets no effect.
    if (const auto monster = DataSystem::GetData<Data::MonsterJsonData>(data.ID())) {
        SpawnSystem::SpawnPoolParticle(monster->BornEffectID(), data.ModelRoot());
    }
}

void BattleSimulatorController::onSurround(const IMessage& message) {
    const auto surround = Network::Read<NE_SurroundS>(message);
    const WorldObjectPtr troop = surround ? WorldObjects().GetObjectData(surround->troop_uid()) : nullptr;
    // One guard covers an unreadable message, an unknown troop and a troop without a model. Past
    // it, surround is known to be set, since a troop can only come from it.
    if (!troop || !troop->ModelRoot()) return;
    const int count = surround->surround();
    // A count of 2 gives "夾擊 !" and a count of 3 gives "夾擊x3 !".
    const std::string text = fmt::format("夾擊{0} !", count < 3 ? "" : fmt::format("x{}", count));
    const bool own = troop->Owner() == DataSystem::PlayerManager().OrvID();
    HertWidget::Create(troop->UID(), troop->ModelRoot()->Position() + kSurroundOffset, text,
                       HertWidget::OriginTextColor(), own ? kOwnStyle : kOtherStyle);
}
