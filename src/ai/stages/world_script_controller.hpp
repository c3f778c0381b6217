#pragma once

#include "world/world_controller.hpp"

// The world scene of a world-script stage: once the world is in, its stage file replaces every unit and AI of it, and
// the main screen shows no goals. Fields: levelName, stageFile.
class WorldScriptController final : public WorldController {
public:
    void Describe(Engine::Fields& fields) override;

    std::string stageFile = "Terrain/Level/world_StageData.txt";

protected:
    void onGetInGameData(const Orv::InGameData& reply) override;
};
