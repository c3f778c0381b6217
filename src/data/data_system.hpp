#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "core/game_system.hpp"
#include "data/json_manager.hpp"
#include "ui/ui_config.hpp"

namespace Engine {
enum class LoadMode;
}

namespace Orv {

enum ELanguage : int;
enum class SystemOptionEnum;
class CultureTreeManager;
namespace Data {
class PlayerManager;
class WorldManager;
}  // namespace Data

// The way to the tables (whose rows are in data/rows/), the texts and the stored display settings. The static
// operations need no started system.
class DataSystem final : public IGameSystem {
public:
    // Keys in the preference store.
    static constexpr std::string_view LanguageKey = "LanguageKey";
    static constexpr std::string_view FOGKey = "FOGKey";
    static constexpr std::string_view ChunkKey = "ChunkKey";
    static constexpr std::string_view VegetationKey = "VegetationKey";
    static constexpr std::string_view EnvobjKey = "EnvobjKey";

    // Posted at once by the two switches, with the new state as a bool.
    static constexpr std::string_view MESSAGE_TOGGLE_CHUNK = "MESSAGE_TOGGLE_CHUNK";
    static constexpr std::string_view MESSAGE_TOGGLE_VEGETATION = "MESSAGE_TOGGLE_VEGETATION";

    static Data::JsonManager& JsonManager() { return Data::JsonManager::Instance(); }
    static Data::PlayerManager& PlayerManager();
    static Data::WorldManager& WorldManager();
    static Orv::CultureTreeManager& CultureTreeManager();

    // Loads every table, and all that is derived from them.
    static void LoadData();
    static void UnloadData();

    // None when there is no such row.
    template <class T>
    static Data::RowPtr<T> GetData(int id) {
        return JsonManager().GetData<T>(id);
    }

    template <class T>
    static Data::Rows<T> GetDatas() {
        return JsonManager().GetDatas<T>();
    }

    template <class T>
    static Data::Rows<T> GetData(std::predicate<const T&> auto keep) {
        Data::Rows<T> rows = GetDatas<T>();
        std::erase_if(rows, [&](const Data::RowPtr<T>& row) { return !keep(*row); });
        return rows;
    }

    // Empty for an id of 0 or less; a marker with the id for one that the table lacks.
    static std::string GetString(int id, UIConfig::StringType type = UIConfig::StringType::Words);
    static std::string GetRandTips();

    // A row of the parameter table as a number; one that is missing or no such number is logged and gives 0.
    static int ParameterInt(int id);
    static float ParameterFloat(int id);

    // A change takes effect at the next LoadData.
    static ELanguage language();
    static void SetLanguage(ELanguage language);

    // The display switches are all false until the system starts; they are stored on pause and at shutdown.
    static bool FogCheat();
    static bool RealTimeCalcChunk();
    static bool ShowVegetation();
    static bool ShowEnvobj();
    // FogCheat is the opposite of `on`.
    static void SetFog(bool on);
    static void SetRealTimeCalcChunk(bool on);
    static void SetVegetation(bool on);
    static void SetEnvobj(bool on);

    // Whether the text holds a forbidden word, in any letter case.
    static bool CheckDirty(std::string_view text);
    // Puts "***" for each forbidden word. A text that held one comes back in lower case.
    static void FilterDirty(std::string& text);

    // Every feature is on, unless the system options are enabled and its row says otherwise.
    static void SystemOptionEnable(bool on);
    static bool CheckSystem(SystemOptionEnum id);

    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void onLevelFinishedLoading(const std::string& scene, Engine::LoadMode mode);
};

}  // namespace Orv
