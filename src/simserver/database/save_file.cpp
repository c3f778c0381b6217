/*
 * Writes the world to one file per player and brings it back. SaveDB writes what Snapshot gathers;
 * LoadDB reads into a separate SaveData, checks it, and only then lets Restore replace the world,
 * so a bad file leaves memory as it was. SetAside renames such a file, and if that fails, bars its
 * player from saving over it.
 */
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "resources/serialized_file.hpp"
#include "simserver/database/save_data.hpp"
#include "world/map/world_manager.hpp"

namespace Orv::Data {

namespace DataFolder = Engine::DataFolder;

std::filesystem::path SimulateDBManager::SavePath(int64_t playerId) {
    return dbDataRoot() / fmt::format("DB_{0}.txt", playerId);
}

bool SimulateDBManager::SaveDB() {
    // The player is known by the time the two optionals are compared, so an empty protectedSave_
    // never matches.
    if (!playerOrvID || SavesNothing() || protectedSave_ == playerOrvID) return false;
    Engine::Log::Warning("Save DB");
    try {
        ResMgr::SaveSerializedFile(SavePath(*playerOrvID), Snapshot());
    } catch (const Engine::FileError& error) {
        Engine::Log::Error("The world could not be saved: {}", error.what());
        return false;
    }
    resetSave_.reset();
    return true;
}

bool SimulateDBManager::LoadDB(int64_t playerId) {
    std::optional<SaveData> saved;
    try {
        if (!DataFolder::FileExists(SavePath(playerId))) return false;
        Engine::Log::Info("Load DB：{}", playerId);
        saved = ResMgr::LoadSerializedFile<SaveData>(SavePath(playerId));
        if (saved) saved->Check();
    } catch (const std::runtime_error& error) {
        Engine::Log::Error("The save of player {} cannot be used: {}", playerId, error.what());
        SetAside(playerId);
        return false;
    }
    if (!saved) return false;
    Restore(std::move(*saved));
    DataSystem::WorldManager().LoadDB(playerId);
    return true;
}

void SimulateDBManager::ClearDB() {
    try {
        DataFolder::Remove(dbDataRoot());
    } catch (const Engine::FileError& error) {
        Engine::Log::Error("The saves could not be deleted: {}", error.what());
    }
}

// Takes the first free number, so earlier copies are kept: with .damaged1 and .damaged2 present,
// the save becomes .damaged3.
void SimulateDBManager::SetAside(int64_t playerId) {
    const std::filesystem::path save = SavePath(playerId);
    const auto aside = [&](int number) { return fmt::format("{}.damaged{}", save.string(), number); };
    try {
        int number = 1;
        while (DataFolder::FileExists(aside(number))) ++number;
        DataFolder::Move(save, aside(number));
    } catch (const Engine::FileError& error) {
        Engine::Log::Error("It cannot be set aside either, so this world will not be saved: {}", error.what());
        protectedSave_ = playerId;
    }
}

// The rule engines are shared with the live world and not copied, so the result is a true picture
// only until that world changes again.
SaveData SimulateDBManager::Snapshot() const {
    SaveData saved{.uidCounter = uidCounter,
                   .PlayerTeamID = playerTeamID,
                   .Stage = stage,
                   .players = players,
                   .BattleManager = battleManager_,
                   .AttributeManager = attributeManager_,
                   .WorldEvents = worldEvents_,
                   .strongholdInfos = _strongholdInfos};
    for (const UnitPtr& unit : GetAllButEnvObj()) saved.unitSaveDatas.emplace_back(*unit);
    for (const auto& [uid, cell] : maps) {
        if (cell.type != Unit::eEnvObj) saved.maps.push_back(cell);
    }
    return saved;
}

void SimulateDBManager::Restore(SaveData&& saved) {
    uidCounter = saved.uidCounter;
    playerTeamID = saved.PlayerTeamID;
    stage = saved.Stage;
    players = std::move(saved.players);

    units.Clear();
    // Units go straight into the store and not through AddUnit, which would give them new uids and
    // full hit points and add their cells a second time.
    for (const UnitSaveData& snapshot : saved.unitSaveDatas) {
        const UnitPtr unit = UnitPtr::Make();
        snapshot.SaveDataToUnit(*unit);
        units.Add(unit);
    }
    // Marches are not in the save, and those still held belong to units of the world being
    // replaced.
    marchBehaviours.Clear();
    maps.Clear();
    for (Map& cell : saved.maps) AddMapData(std::move(cell));

    attributeManager_ = std::move(saved.AttributeManager);
    worldEvents_ = std::move(saved.WorldEvents);
    _strongholdInfos = std::move(saved.strongholdInfos);
    battleManager_ = std::move(saved.BattleManager);
    // Init runs last, when players, units, cells and attributes are those of the loaded world.
    // Check has already refused a save without this engine.
    battleManager_->Init();
}

}  // namespace Orv::Data
