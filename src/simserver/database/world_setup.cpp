/*
 * Starts, resets and empties the simulated world. Setting the player id loads a save or fills in
 * defaults, once until the next reset; setting a stage then rebuilds the players, units and events
 * from the data tables. A reset empties the world, saves it in that state and allows the id setup
 * to run again. An unsaved world skips loading and gets just one player.
 */
#include <ranges>

#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/log.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "simserver/socket_simulate.hpp"
#include "terrain/level/level_records.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"

namespace Orv::Data {

void SimulateDBManager::SetPlayerOrvID(int64_t id) {
    playerOrvID = id;
    Engine::Log::Info("Set Player OrvID {}", id);
    if (initFinish) return;

    // A stage may have been started since the reset, and loading the reset's save would end it.
    haveSaved = resetSave_ != id && LoadDB(id);
    if (!haveSaved) initNewDB();
    initFinish = true;
}

void SimulateDBManager::initNewDB() {
    Engine::Log::Info("init New DB");
    DefaultStone = DefaultFood = DefaultWood = DefaultDiamond = 0;
    DefaultGold = attributeManager_->PlayerGold();
    CombatScore = VIP = 0;
}

void SimulateDBManager::SetStage(int id) {
    // Choosing the current stage keeps its contents. ResetDB puts the id back to 0, so the same
    // non-zero stage is then built anew.
    if (id == stage) {
        Engine::Log::Info("沿用Stage：{}的存檔內容", id);
        return;
    }
    // The row is looked up before anything changes, so an unknown id leaves the running stage
    // untouched.
    const auto row = DataSystem::GetData<StageJsonData>(id);
    if (!row) {
        Engine::Log::Error("There is no stage {}", id);
        return;
    }
    stage = id;
    initNewStage(*row);
}

void SimulateDBManager::initNewStage(const StageJsonData& row) {
    Engine::Log::Info("init New Stage：{}", stage);
    // Players come first because the event setup below asks for the owner of a force when it
    // places buildings.
    players.clear();
    for (const auto& force : DataSystem::GetDatas<ForceJsonData>()) {
        const int name = force->name_id();
        // If the stage names force 2, row 2 becomes the local player with the stage's hero, and
        // the other forces get owner ids made from their name ids and no heroes.
        if (force->ID() == row.force_id()) {
            playerTeamID = force->ID();
            setPlayer(PlayerOrvID(), std::vector{row.hero_id()}, name, name, force->color_id(), force->ID());
        } else {
            setPlayer(ForceOrvID(name), {}, name, name, force->color_id(), force->ID());
        }
    }
    // This has to precede the event setup, which creates the new stage's units.
    units.Clear();
    DataSystem::WorldManager().ForgetDiscovery(PlayerOrvID());
    attributeManager_->InitNewStage();
    // InitNewStage adds to the lists of the event object, so a new object is needed to drop those
    // of the stage before.
    worldEvents_ = std::make_shared<::WorldEvents::WorldEvent>();
    WorldEvents()->InitNewStage(stage);

    // The castles are listed in the order of their uids.
    const UnitList castles = GetUnits(PlayerOrvID(), {Unit::eCastle});
    const std::vector<int>* heroes = OwnHeroIDs();
    if (heroes && !heroes->empty() && !castles.empty()) AddHeroToStronghold(heroes->front(), castles.front()->uid());
}

void SimulateDBManager::InitEnvObj(const MP_ModelData& models) {
    for (const auto& [chunk, objects] : models.ChunkTable) {
        for (const MP_EnvObj& object : objects) AddEnvObj(object.Model, object.Hex.x, object.Hex.y);
    }
}

UnitPtr SimulateDBManager::AddEnvObj(int modelId, int x, int y) {
    Unit scenery;
    scenery.set_type(Unit::eEnvObj);
    scenery.set_id(modelId);
    scenery.set_owner(-1);
    *scenery.mutable_pos() = HexToVector3s(x, y);
    return AddUnit(std::move(scenery));
}

// The save is written after the units are gone, so it holds the emptied world. Clearing initFinish
// lets the next SetPlayerOrvID do its setup, and resetSave_ makes it take defaults for this id
// instead of that save.
void SimulateDBManager::ResetDB() {
    initFinish = false;
    stage = 0;
    DeleteAllUnitAndBehaviour();
    SaveDB();
    resetSave_ = playerOrvID;
}

void SimulateDBManager::OpenUnsavedWorld() {
    // With initFinish set, a later SetPlayerOrvID changes the id but loads nothing.
    unsavedWorld_ = initFinish = true;
    playerOrvID = PlayerOrvID();
    stage = 0;
    DeleteAllUnitAndBehaviour();
    players.clear();
    const auto forces = DataSystem::GetDatas<ForceJsonData>();
    if (forces.empty()) return Engine::Log::Error("There is no force for the local player");
    const ForceJsonData& force = *forces.front();
    playerTeamID = force.ID();
    setPlayer(PlayerOrvID(), {}, force.name_id(), force.name_id(), force.color_id(), force.ID());
    Engine::Log::Info("A world for player {} that is not saved", PlayerOrvID());
}

void SimulateDBManager::DeleteAllUnitAndBehaviour() {
    // A list of its own, so the deletions can change the store while this loop runs backwards over
    // it.
    const UnitList doomed = GetAllUnit();
    for (const UnitPtr& unit : doomed | std::views::reverse)
        Network::SocketSimulate::Instance().DeleteUnit(unit->uid());
    WorldObjects().SetTargetSelect(nullptr);
    units.Clear();
    marchBehaviours.Clear();
    maps.Clear();
    _associationMapping.clear();

    // The simulator is replaced to drop its battle state, but this setting has to outlive it.
    const bool damageToOne = battleManager_->DamageToOne;
    battleManager_ = std::make_shared<BattleSimulator>();
    battleManager_->DamageToOne = damageToOne;
}

void SimulateDBManager::LoadData() {
    DataSystem::JsonManager().LoadData<InGameSettingJsonData>("igset_data");
}

}  // namespace Orv::Data
