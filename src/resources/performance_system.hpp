#pragma once

#include <string_view>

#include "core/game_system.hpp"

namespace Orv {

// Keeps the player's graphics quality, and posts PerformanceChanged when it is applied.
class PerformanceSystem final : public IGameSystem {
public:
    enum class SettingLevel { Low = 1, Medium = 2, High = 3 };

    // Stored as one JSON object under SaveKey.
    struct PerformanceSetting {
        void Describe(Engine::Fields& fields);

        SettingLevel PerformanceSettingLevel = SettingLevel::Medium;
        SettingLevel worldAgentSettingLevel{};
        SettingLevel qualitySettingLevel{};
        int resolutionPercentage = 0;
        bool useFog = true;
        bool useImageEffect = true;
    };

    static constexpr std::string_view SaveKey = "PerformanceSystemKey";

    static PerformanceSystem* Instance();

    // Before the system has started these give the defaults.
    static bool IsUseFog();
    static bool IsUseImageEffect();
    static SettingLevel GetPerformanceSettinglevel();

    // The screen's size at start, scaled by the setting's percentage.
    static int ScreenWidth();
    static int ScreenHeight();

    // Takes its values from the performance row of that level; without such a row nothing changes.
    static void SetQuality(SettingLevel level);

    void OnCreate() override;
    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override {}
};

}  // namespace Orv
