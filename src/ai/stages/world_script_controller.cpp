/*
 * Starts a world-script stage once the world's data has arrived. The base controller handles the
 * reply first; then the main screen changes mode, the stage file is loaded and passed to
 * WorldStageManager, and the camera is sent to the middle of the stage's entries. If the file
 * gives no stage, the screen still changes but the world keeps its units.
 */
#include "ai/stages/world_script_controller.hpp"

#include "ai/stages/mystery_controller.hpp"
#include "ai/stages/world_stage_manager.hpp"
#include "core/message_system.hpp"
#include "engine/io/fields.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "ui/screens/ui_main.hpp"
#include "ui/ui_system.hpp"

using namespace Orv;

namespace {

// In hundredths of a second: the camera has started by then.
constexpr int kFocusDelay = 10;

// The middle of where the stage's units appear, for the camera; none for a stage without units.
std::optional<Engine::Vec3> MiddleOf(const MysteryStageData& stage) {
    // A mean over entries, not the centre of their bounds: x values of 0, 0 and 6 give 2. Entries
    // with fewer than three coordinates are left out.
    Engine::Vec3 sum{};
    int count = 0;
    const auto add = [&](const IStageMoveableUnit& entry) {
        const std::vector<int>& at = entry.SpawnPosition;
        if (at.size() < 3) return;
        sum += ToVector3(MakeVector3s(at[0], at[1], at[2]));
        ++count;
    };
    for (const MysteryArmy& army : stage.AllArmySpawn) add(army);
    for (const WorldStageBuilding& building : stage.AllBuildingSpawn) add(building);
    return count ? std::optional(sum / static_cast<float>(count)) : std::nullopt;
}

}  // namespace

void WorldScriptController::Describe(Engine::Fields& fields) {
    WorldController::Describe(fields);
    fields.Add("stageFile", stageFile);
}

void WorldScriptController::onGetInGameData(const InGameData& reply) {
    WorldController::onGetInGameData(reply);
    UiSystem::SwitchTo(UIConfig::UIID::UIMain, {}, MainUIModeSwitcher::MainUIMode::Mystery);
    if (const std::optional<MysteryStageData> stage = MysteryController::LoadStageData(stageFile)) {
        WorldStageManager::SwitchWorldStage(&*stage);
        // Sent after the switch, which ends by killing all tweens.
        if (const auto middle = MiddleOf(*stage))
            MessageSystem::SendMessage(this, WorldCamera::FocusWorldPosMsgID, *middle, kFocusDelay);
    }
}
