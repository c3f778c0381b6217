/*
 * Paces the match with a routine that posts a tick message at a fixed interval and one last
 * message when the match time is over. It does not measure time itself: UpdateGameTime supplies
 * passTime, from which both the age and the end of the match follow. Pausing goes through
 * SetTimeScale, which sets the engine's scale to 0 or 1 and announces the change on the bus.
 */
#include "core/game_time_manager.hpp"

#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/time/time.hpp"
#include "resources/spawn_system.hpp"
#include "ui/framework/widget_animation_controller.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr int kSecondsPerAgeSetting = 8;
constexpr int kAgesPerMatchSetting = 9;
constexpr int kAgeText = 61;

std::optional<int> ReadSetting(int id) {
    const auto row = DataSystem::GetData<Data::InGameSettingJsonData>(id);
    const std::optional<int> value = row ? ParseInt(row->Data()) : std::nullopt;
    if (!value) Log::Error("[GameTimeManager] in-game setting {} is missing or no whole number", id);
    return value;
}

// The small panels that would otherwise stay open beneath a pausing screen.
void CloseWorldPanels() {
    SceneObject* strongholdInfo = SpawnSystem::GetUIWidget(SpawnConfig::UIWidgetEnum::StrongholdInfoWidget);
    SpawnSystem::DespawnPoolObject(strongholdInfo, SpawnConfig::PoolType::UIWidget);
    auto* menu = SpawnSystem::GetUIWidget<Velora::UI::WidgetAnimationController>(SpawnConfig::UIWidgetEnum::MenuWidget);
    if (menu && menu->Object().ActiveSelf()) menu->Hide();
}

}  // namespace

void GameTimeManager::StartGame() {
    const std::optional<int> secondsPerAge = ReadSetting(kSecondsPerAgeSetting);
    const std::optional<int> ages = ReadSetting(kAgesPerMatchSetting);
    // Both settings are read before this check, so each bad one gets logged. The earlier lengths
    // then stay as they were.
    if (!secondsPerAge || !ages) return;
    timeUnit = *secondsPerAge;
    // Multiplied in 64 bits so that large settings cannot overflow an int: 15 ages of 60 seconds
    // give 900.
    maxGameTime = static_cast<float>(int64_t{*ages} * timeUnit);
    passTime = 0;
    SetTimeScale(TimeScale::Play);
    // Replacing the tracker ends the routine of an earlier match, so two never tick side by side.
    StartRoutine(&gameUpdateHandler.emplace(), Tick());
}

void GameTimeManager::Reset() {
    gameUpdateHandler.reset();
}

Routine GameTimeManager::Tick() {
    // The limit is inclusive: with 900 seconds, a passTime of exactly 900 still ticks.
    while (passTime <= maxGameTime) {
        MessageSystem::SendMessage(GameTimeUpdateMsg);
        co_await Seconds(updateTimeInterval);
    }
    MessageSystem::SendMessage(MaxGameTimeMsg);
}

void GameTimeManager::SetTimeScale(TimeScale timeScale) {
    // Setting the current scale again sends no message.
    if (std::exchange(curTimeScale, timeScale) == timeScale) return;
    const bool playing = timeScale == TimeScale::Play;
    Time::SetScale(playing ? 1 : 0);
    MessageSystem::SendMessage(playing ? PlayGameTimeMsg : PauseGameTimeMsg);
}

void GameTimeManager::AutoPause() {
    SetTimeScale(TimeScale::Pause);
    MessageSystem::SendMessage(AutoPauseMsg);
    CloseWorldPanels();
}

void GameTimeManager::AutoUnpause() {
    SetTimeScale(TimeScale::Play);
    MessageSystem::SendMessage(AutoUnpauseMsg);
}

int GameTimeManager::GetCurrentAge() const {
    // With 60 seconds per age, 150 seconds give 2.5 and so age 2; ages count from 0. A zero length
    // gives age 0 instead of a division by zero.
    return timeUnit == 0 ? 0 : FloorToInt(passTime / static_cast<float>(timeUnit));
}

std::string GameTimeManager::GetCurrentAgeString() const {
    return Format(DataSystem::GetString(kAgeText), GetCurrentAge());
}
