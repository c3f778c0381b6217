/*
 * Drives a chunk bake as a state machine. Loading the settings installs RenderProcess as the
 * process, and each run of it looks at the current state and either prepares the next stage or
 * reports the result and resets.
 */
#include "terrain/bake/world_maker.hpp"

#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "world/map/world_manager.hpp"

bool WorldMaker::LoadFile(const std::string& levelPath, std::shared_ptr<MP_WorldData>& data) {
    data = LevelFile::Load<MP_WorldData>(levelPath);
    if (!data) Engine::Log::Warning("{}: there is no level to show", levelPath);
    // The world model is given the result even when loading failed, so it then receives null.
    Orv::DataSystem::WorldManager().LoadData(data);
    return data != nullptr;
}

void WorldMaker::LoadSetting(std::shared_ptr<WorldAgentSetting> setting) {
    ChunkMaker::LoadSetting(std::move(setting));
    SetProcess();
}

void WorldMaker::SetProcess() {
    mProcess = [this] { RenderProcess(); };
}

void WorldMaker::RenderProcess() {
    switch (CurState()) {
        case State::CreateGlobalMixer:
            return PreparationBeforeHeight();
        case State::CreateHeight:
            return PreparationBeforeDiffuse();
        case State::CreateDiffuse:
        case State::CreateHexLine:
            // The callback runs before ResetState, while the state is still that of the finished
            // bake.
            if (onEnd_) onEnd_(CurChunX(), CurChunY(), DiffuseRT, BrightnessRT);
            return ResetState();
        case State::NoData:
            if (onNoData_) onNoData_(CurChunX(), CurChunY());
            return ResetState();
        case State::Idle:
            return;
    }
}
