#pragma once

#include <memory>
#include <optional>

#include "ai/stages/mystery_stage_data.hpp"
#include "world/world_controller.hpp"

struct MP_WorldData;
class MysteryStageManager;

// The world scene of the story stage: it loads the story map and its stage file, starts the stage, and opens the main
// screen without the campaign's parts. Fields: levelName, manager.
class MysteryController final : public WorldController {
public:
    static constexpr std::string_view RES_PATH = "Terrain/Level/Mystery/";

    // None when the resource is missing or damaged; each is logged.
    static std::shared_ptr<MP_WorldData> LoadHexMapData(std::string_view path);
    static std::optional<MysteryStageData> LoadStageData(std::string_view path);
    static void LogWarning(std::string_view content, std::string_view title);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

    // Preset in the scene, it is left as it is and the stage is not started.
    Engine::Ref<MysteryStageManager> manager;
    std::optional<MysteryStageData> data;
    std::shared_ptr<MP_WorldData> hexMap;

protected:
    void onGetInGameData(const Orv::InGameData& reply) override;
    void PlayBGM() override;
    void AddUnitEffect(WorldObjectData& object) override;
};
