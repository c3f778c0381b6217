/*
 * Holds the graphics setting of the running game in file-level state, which the static getters
 * read without an instance. StartGameSystem measures the screen, reads the stored JSON and applies
 * it; SetQuality replaces the setting from a data row and applies it again; DestoryGameSystem
 * writes the setting back to the preferences. Applying means setting the engine's quality first
 * and then sending PerformanceChanged, so a listener that calls the getters sees the new values.
 */
#include "resources/performance_system.hpp"

#include <optional>

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "data/rows/system_rows.hpp"
#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"
#include "engine/io/preferences.hpp"
#include "engine/render/display.hpp"

namespace Orv {

using namespace Engine;

namespace {

using PerformanceSetting = PerformanceSystem::PerformanceSetting;

constexpr int kWholePercentage = 100;

Ref<PerformanceSystem> instance;
int screenWidth = 0;
int screenHeight = 0;
// None before the system has started.
std::optional<PerformanceSetting> performanceSetting;

PerformanceSetting CurrentSetting() {
    return performanceSetting.value_or(PerformanceSetting());
}

PerformanceSetting ReadStoredSetting() {
    constexpr std::string_view kKey = PerformanceSystem::SaveKey;
    try {
        const DataNode stored = DataNode::ParseJson(Preferences::GetText(kKey, "{}"), kKey);
        return ReadAs<PerformanceSetting>(stored, {.ignoreUnknownKeys = true});
    } catch (const DataError& error) {
        Log::Warning("[PerformanceSystem] {} is damaged, so the defaults are used: {}", kKey, error.what());
        return {};
    }
}

// Needs performanceSetting to hold a value, as both callers see to.
void ApplySetting() {
    // The levels count from 1 and the engine's from 0.
    const int level = static_cast<int>(performanceSetting->qualitySettingLevel);
    // The clamp works on the scale that counts from 1, and the subtraction comes after it. Level
    // 0, which qualitySettingLevel holds by default, is raised to 1 and gives engine level 0;
    // anything above the top ends at kBestQuality.
    App::SetQuality(Clamp(level, 1, App::kBestQuality + 1) - 1);
    MessageSystem::SendMessage(MessagesConfig::PerformanceChanged);
}

int Scaled(int pixels) {
    // The product is formed in 64 bits, so it cannot overflow an int, and the fraction is dropped:
    // 1366 pixels at 75 percent give 102450 / 100 = 1024.
    const int64_t percentage = performanceSetting ? performanceSetting->resolutionPercentage : kWholePercentage;
    return static_cast<int>(pixels * percentage / kWholePercentage);
}

}  // namespace

// These names are the keys of the stored JSON. After a rename the old key would count as unknown
// and be ignored, and the player's value with it.
void PerformanceSystem::PerformanceSetting::Describe(Fields& fields) {
    fields.Add("PerformanceSettingLevel", PerformanceSettingLevel);
    fields.Add("worldAgentSettingLevel", worldAgentSettingLevel);
    fields.Add("qualitySettingLevel", qualitySettingLevel);
    fields.Add("resolutionPercentage", resolutionPercentage);
    fields.Add("useFog", useFog);
    fields.Add("useImageEffect", useImageEffect);
}

PerformanceSystem* PerformanceSystem::Instance() {
    return instance;
}

bool PerformanceSystem::IsUseFog() {
    return CurrentSetting().useFog;
}

bool PerformanceSystem::IsUseImageEffect() {
    return CurrentSetting().useImageEffect;
}

PerformanceSystem::SettingLevel PerformanceSystem::GetPerformanceSettinglevel() {
    return CurrentSetting().PerformanceSettingLevel;
}

int PerformanceSystem::ScreenWidth() {
    return Scaled(screenWidth);
}

int PerformanceSystem::ScreenHeight() {
    return Scaled(screenHeight);
}

void PerformanceSystem::SetQuality(SettingLevel level) {
    const auto row = DataSystem::GetData<Data::PerformanceJsonData>(static_cast<int>(level));
    if (!row) return;
    performanceSetting = {.PerformanceSettingLevel = level,
                          .worldAgentSettingLevel = static_cast<SettingLevel>(row->WorldAgentSetting()),
                          .qualitySettingLevel = static_cast<SettingLevel>(row->QualitySetting()),
                          .resolutionPercentage = row->ResolutionPercentage(),
                          .useFog = row->UseFog(),
                          .useImageEffect = row->UseImageEffect()};
    ApplySetting();
}

void PerformanceSystem::OnCreate() {
    instance = this;
}

void PerformanceSystem::StartGameSystem() {
    // Measured before the setting is applied, since a PerformanceChanged listener may ask for
    // ScreenWidth at once.
    screenWidth = Screen::Width();
    screenHeight = Screen::Height();
    performanceSetting = ReadStoredSetting();
    ApplySetting();
}

void PerformanceSystem::DestoryGameSystem() {
    const PerformanceSetting setting = CurrentSetting();
    Preferences::SetText(SaveKey, Fields::Of(setting).Write().ToJson());
}

}  // namespace Orv
