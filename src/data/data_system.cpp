/*
 * Ties the tables, the world data and the stored settings to the life of the application. LoadData
 * fills the tables and then what is derived from them; the lookups of texts, parameters and system
 * options read those tables. The settings live in variables of this namespace, which is why the
 * static functions need no instance: they are read from the preferences when the system starts and
 * written back on pause and at shutdown. The campaign's database is not saved while a mystery
 * world is active.
 */
#include "data/data_system.hpp"

#include "core/message_system.hpp"
#include "data/game_config.hpp"
#include "data/rows/system_rows.hpp"
#include "data/rows/text_rows.hpp"
#include "data/word_filter.hpp"
#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/scenes.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/culture/culture_tree_manager.hpp"
#include "world/map/world_manager.hpp"
#include "world/player_manager.hpp"
#include "world/world_controller.hpp"

namespace Orv {
namespace {

// The parameters that bound the string ids of the loading tips.
constexpr int kFirstTipParameter = 6;
constexpr int kLastTipParameter = 7;

struct Settings {
    ELanguage language = eLGG_English;
    bool fogCheat = false;
    bool realTimeCalcChunk = false;
    bool showVegetation = false;
    bool showEnvobj = false;
};

Settings settings;
// While this is false, CheckSystem answers true without looking at the table.
bool SystemOptionOpen = false;

// Built on first use, and then shared by BuildDirtyLookup, which fills it, and the two text
// checks.
Data::WordFilter& dirtyLookup() {
    static Data::WordFilter filter;
    return filter;
}

void ReadSettings() {
    using Engine::Preferences::GetInt;
    settings.language = static_cast<ELanguage>(GetInt(DataSystem::LanguageKey, eLGG_English));
    // With nothing stored, the cheat is off but the three switches below are on. They differ from
    // the initial values in Settings, which hold until this has run.
    settings.fogCheat = GetInt(DataSystem::FOGKey, 0) != 0;
    settings.showVegetation = GetInt(DataSystem::VegetationKey, 1) == 1;
    settings.showEnvobj = GetInt(DataSystem::EnvobjKey, 1) == 1;
    settings.realTimeCalcChunk = GetInt(DataSystem::ChunkKey, 1) == 1;
}

void WriteSettings() {
    using Engine::Preferences::SetInt;
    SetInt(DataSystem::LanguageKey, settings.language);
    SetInt(DataSystem::FOGKey, settings.fogCheat);
    SetInt(DataSystem::VegetationKey, settings.showVegetation);
    SetInt(DataSystem::EnvobjKey, settings.showEnvobj);
    SetInt(DataSystem::ChunkKey, settings.realTimeCalcChunk);
}

void BuildDirtyLookup() {
    // Emptied first, so that loading again does not keep words that the new table lacks.
    dirtyLookup() = {};
    for (const auto& row : DataSystem::GetDatas<Data::DirtyJsonData>()) {
        for (const std::string& word : row->ToRange()) dirtyLookup().Add(word);
    }
}

// Logs a missing row itself, so its callers only have to substitute 0.
Data::RowPtr<Data::ParamaterJsonData> Parameter(int id) {
    auto row = DataSystem::GetData<Data::ParamaterJsonData>(id);
    if (!row) Engine::Log::Error("Parameter {} is missing", id);
    return row;
}

// Gives none both for a missing row and for one that holds no integer; GetRandTips reports the two
// alike.
std::optional<int> TipBound(int parameter) {
    const auto row = DataSystem::GetData<Data::ParamaterJsonData>(parameter);
    return row ? Engine::ParseInt(row->Data()) : std::nullopt;
}

}  // namespace

void DataSystem::StartGameSystem() {
    Engine::Log::Info("[DataSystem] initialized.");
    ReadSettings();
    Engine::Scenes::Loaded() += {this, &DataSystem::onLevelFinishedLoading};
}

void DataSystem::DestoryGameSystem() {
    Engine::Log::Info("[DataSystem] destroy.");
    WriteSettings();
    // Makes no call on Data::Database(), which is saved separately below.
    UnloadData();
    // Has to name the same object and method as the subscription in StartGameSystem, or the event
    // would keep its handler after the system is gone.
    Engine::Scenes::Loaded() -= {this, &DataSystem::onLevelFinishedLoading};
    // At shutdown the database is saved only in a development environment; OnApplicationPause
    // saves it in any.
    if (Engine::App::IsDevelopmentEnvironment() && !WorldController::IsMysteryWorld) Data::Database().SaveDB();
}

void DataSystem::Update() {
    PlayerManager().Update();
}

void DataSystem::OnApplicationPause(bool paused) {
    // Coming back from a pause changes nothing.
    if (!paused) return;
    WriteSettings();
    // A story stage's players and armies are not the campaign's.
    if (!WorldController::IsMysteryWorld) Data::Database().SaveDB();
}

void DataSystem::onLevelFinishedLoading(const std::string&, Engine::LoadMode mode) {
    // A scene loaded in another mode, beside those already open, does not register the handlers
    // again.
    if (mode == Engine::LoadMode::Single) PlayerManager().RegisterUpdateNetMsg();
}

void DataSystem::LoadData() {
    // The tables come first, because BuildDirtyLookup and GameConfig::Init at the end read rows
    // from them.
    JsonManager().LoadData();
    Data::Database().LoadData();
    WorldManager().LoadData();
    CultureTreeManager().LoadData();
    BuildDirtyLookup();
    GameConfig::Init();
}

// The forbidden words and the GameConfig values are not cleared here; they stay until the next
// LoadData replaces them.
void DataSystem::UnloadData() {
    JsonManager().UnloadData();
    WorldManager().UnloadData();
    CultureTreeManager().UnloadData();
}

std::string DataSystem::GetString(int id, UIConfig::StringType type) {
    if (id <= 0) return {};
    const auto row = GetData<Data::StringJsonData>(id);
    return row ? row->Column(type) : Data::StringJsonData::MissingText(id);
}

std::string DataSystem::GetRandTips() {
    const std::optional<int> first = TipBound(kFirstTipParameter);
    const std::optional<int> last = TipBound(kLastTipParameter);
    // Checked before the draw, which needs an ordered range. Equal bounds are allowed and give
    // that one tip.
    if (!first || !last || *first > *last) {
        Engine::Log::Error("Parameters {} and {} are no range of tips", kFirstTipParameter, kLastTipParameter);
        return {};
    }
    // Both ends can be drawn: bounds of 100 and 120 give one of 21 ids.
    return GetString(Engine::Random::RangeInclusive(*first, *last));
}

int DataSystem::ParameterInt(int id) {
    const auto row = Parameter(id);
    return row ? row->DataToInt32() : 0;
}

float DataSystem::ParameterFloat(int id) {
    const auto row = Parameter(id);
    return row ? row->DataToFloat() : 0;
}

ELanguage DataSystem::language() {
    return settings.language;
}

void DataSystem::SetLanguage(ELanguage language) {
    settings.language = language;
}

bool DataSystem::FogCheat() {
    return settings.fogCheat;
}

bool DataSystem::RealTimeCalcChunk() {
    return settings.realTimeCalcChunk;
}

bool DataSystem::ShowVegetation() {
    return settings.showVegetation;
}

bool DataSystem::ShowEnvobj() {
    return settings.showEnvobj;
}

void DataSystem::SetFog(bool on) {
    // The world manager and the stored setting both take the cheat's sense, so SetFog(false)
    // passes true to each.
    Data::WorldManager::SetCheat(!on);
    settings.fogCheat = !on;
}

void DataSystem::SetRealTimeCalcChunk(bool on) {
    settings.realTimeCalcChunk = on;
    // Sent after the setting has changed, so a receiver that asks RealTimeCalcChunk gets the new
    // state.
    MessageSystem::SendMessage(MESSAGE_TOGGLE_CHUNK, on);
}

void DataSystem::SetVegetation(bool on) {
    settings.showVegetation = on;
    MessageSystem::SendMessage(MESSAGE_TOGGLE_VEGETATION, on);
}

void DataSystem::SetEnvobj(bool on) {
    // Sends no message, unlike the two switches above; whoever depends on it has to ask
    // ShowEnvobj.
    settings.showEnvobj = on;
}

bool DataSystem::CheckDirty(std::string_view text) {
    return dirtyLookup().Finds(text);
}

void DataSystem::FilterDirty(std::string& text) {
    // Masked lowers the case of the whole text, so it is used only after a hit; otherwise "Hello"
    // would come back as "hello".
    if (CheckDirty(text)) text = dirtyLookup().Masked(text);
}

void DataSystem::SystemOptionEnable(bool on) {
    SystemOptionOpen = on;
}

bool DataSystem::CheckSystem(SystemOptionEnum id) {
    if (!SystemOptionOpen) return true;
    const auto row = GetData<Data::SystemOptionsJsonData>(static_cast<int>(id));
    // A feature that has no row counts as on.
    return !row || row->Option();
}

}  // namespace Orv
