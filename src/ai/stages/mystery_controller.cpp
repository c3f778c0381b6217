/*
 * Sets up and opens the story scene in two stages. OnCreate loads the map and the stage data and
 * starts a stage manager with them; later, when the game data reply arrives, onGetInGameData
 * refreshes the player ids, creates the AI players, points the camera at the map and opens the
 * main screen. A failed load is logged and leaves hexMap or data empty, and the scene still goes
 * on.
 */
#include "ai/stages/mystery_controller.hpp"

#include "ai/ai_manager.hpp"
#include "ai/stages/mystery_stage_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/references.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/res_mgr.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "terrain/level/level_records.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/ui_system.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_data.hpp"
#include "world/player_manager.hpp"

using namespace Orv;

namespace {

constexpr int kStoryBGM = 17;
constexpr float kMapHexSize = 5;
// In hundredths of a second.
constexpr int kFocusDelay = 10;
constexpr std::string_view kErrorTitle = "錯誤";

std::string ResourcePath(std::string_view file) {
    // "MysteryMap.bytes" becomes "Terrain/Level/Mystery/MysteryMap.bytes".
    return std::string(MysteryController::RES_PATH) + std::string(file);
}

// Empty when there is none.
std::string ReadResource(std::string_view path) {
    const auto file = ResMgr::LoadAsset<Engine::TextAsset>(path);
    return file ? file->bytes : std::string();
}

}  // namespace

void MysteryController::LogWarning(std::string_view content, std::string_view title) {
    Engine::Log::Warning("秘境Log：[{0}] {1}", title, content);
}

std::shared_ptr<MP_WorldData> MysteryController::LoadHexMapData(std::string_view path) {
    const std::string bytes = ReadResource(path);
    // An empty file counts as a missing one, because ReadResource returns the same empty string
    // for both.
    if (bytes.empty()) {
        LogWarning(fmt::format("檔案\n{0}\n載入失敗", path), kErrorTitle);
        return nullptr;
    }
    std::shared_ptr<MP_WorldData> level;
    try {
        level = LevelFile::Decode<MP_WorldData>(bytes, std::string(path));
    } catch (const Engine::DataError& error) {
        Engine::Log::Error("{}", error.what());
    }
    // Catches both ways of failing: a DataError, logged above with its details, and a decoder that
    // returns null.
    if (!level) {
        LogWarning(fmt::format("檔案\n{0}\n載入失敗", path), kErrorTitle);
        return nullptr;
    }
    // Besides returning the level, a successful load hands it to the world manager, so calling
    // this replaces more than the caller's own copy.
    DataSystem::WorldManager().LoadData(level);
    Engine::Log::Warning("檔案 {0} 載入完成", path);
    return level;
}

std::optional<MysteryStageData> MysteryController::LoadStageData(std::string_view path) {
    const std::string text = ReadResource(path);
    if (text.empty()) {
        LogWarning(fmt::format("檔案\n{0}\n載入失敗", path), kErrorTitle);
        return std::nullopt;
    }
    try {
        MysteryStageData stage = MysteryStageData::FromJson(text, path);
        LogWarning(fmt::format("關卡設定 {0} 載入完成", path), "載入");
        return stage;
    } catch (const Engine::DataError& error) {
        // Logs the exact cause first, then the general failure message that names the file.
        Engine::Log::Error("{}", error.what());
        LogWarning(fmt::format("檔案\n{0}\n載入失敗", path), kErrorTitle);
        return std::nullopt;
    }
}

void MysteryController::Describe(Engine::Fields& fields) {
    WorldController::Describe(fields);
    fields.Add("manager", manager);
}

// In place of the campaign's creation step.
void MysteryController::OnCreate() {
    IsMysteryWorld = true;
    hexMap = LoadHexMapData(ResourcePath("MysteryMap.bytes"));
    data = LoadStageData(ResourcePath("MysteryMap_StageData.txt"));
    // The map and stage data are loaded even when the manager is preset; only its creation and
    // InitStage are skipped.
    if (manager) return;

    Engine::SceneObject* object = Engine::SceneObject::Create("MysteryStageManager");
    object->SetAsFirstSibling();
    manager = object->AddComponent<MysteryStageManager>();
    // The pointer leads into this controller's own data member, so it holds only while data keeps
    // its value. It is null when the stage file could not be loaded.
    manager->InitStage(data ? &*data : nullptr);
}

void MysteryController::onGetInGameData(const InGameData& reply) {
    // The main screen and the ownership tests read the player's ids from here.
    DataSystem::PlayerManager().NetRefreshPlayerGameData(reply);
    // Takes its players from the database, while the reply supplies the rest of the game data.
    AIManager::Instance()->CreateMysteryAI(Data::Database().GetAllPlayers(), reply);
    if (hexMap) {
        // Integer division picks the middle hex: a map of 61 by 40 gives (30, 20).
        const Vector2i centre{hexMap->WorldWidth / 2, hexMap->WorldHeight / 2};
        // The delay of 10 hundredths makes the camera move 0.1 seconds later.
        MessageSystem::SendMessage(this, WorldCamera::FocusWorldPosMsgID, HexUtility::Hex2Position(centre, kMapHexSize),
                                   kFocusDelay);
    } else {
        Engine::Log::Warning("[MysteryController] without its map the camera stays where it is");
    }
    UiSystem::SwitchTo(UIConfig::UIID::UIMain, {}, MainUIModeSwitcher::MainUIMode::Mystery);
}

void MysteryController::PlayBGM() {
    AudioSystem::PlayAudio(kStoryBGM);
}

void MysteryController::AddUnitEffect(WorldObjectData& object) {
    // Only other players' NPC armies get a birth effect.
    if (object.Owner() == Data::Database().PlayerOrvID() || object.UnitType() != Unit::eNPCArmy) return;
    // A unit whose ID has no monster row simply appears without one.
    if (const auto monster = DataSystem::GetData<Data::MonsterJsonData>(object.ID())) {
        SpawnSystem::SpawnPoolParticle(monster->BornEffectID(), object.ModelRoot());
    }
}
