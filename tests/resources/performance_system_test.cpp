/*
 * Starts the game with a stored quality setting, changes the level while it runs and compares the
 * text written at shutdown. The setting is read during the start, so it has to be stored first.
 * Destroying the core object writes it back.
 */
#include "resources/performance_system.hpp"

#include "data/rows/system_rows.hpp"
#include "engine/app/app.hpp"
#include "engine/io/preferences.hpp"
#include "engine/render/environment.hpp"
#include "engine/scene/scenes.hpp"
#include "support/game_test.hpp"

namespace {

using namespace Engine;
using Orv::PerformanceSystem;
using Level = PerformanceSystem::SettingLevel;

// Compared as plain text, so the order of the keys and the spacing count.
constexpr std::string_view kDefaults =
    R"({"PerformanceSettingLevel":2,"worldAgentSettingLevel":0,"qualitySettingLevel":0,"resolutionPercentage":0,)"
    R"("useFog":true,"useImageEffect":true})";

class Quality : public Testing::GameTest {
protected:
    Quality() : GameTest(Start::Later) {}

    void StartWith(std::string_view stored) {
        Preferences::SetText(PerformanceSystem::SaveKey, stored);
        StartRoot();
    }

    // Ends the game, so it has to be the last step of a test.
    static std::string StoredAfterShutdown() {
        Scenes::Find("[GameCore]")->DestroyNow();
        return Preferences::GetText(PerformanceSystem::SaveKey);
    }
};

TEST_F(Quality, ADamagedSettingIsNamedAndGivesWayToTheDefaults) {
    // The text breaks off after a comma. Even its readable fog value is dropped, as the stored
    // result has fog on.
    StartWith(R"({"useFog":false,)");
    EXPECT_THAT(LogLines(), testing::Contains(testing::HasSubstr("PerformanceSystemKey is damaged")));
    EXPECT_EQ(App::Quality(), 0);
    EXPECT_EQ(PerformanceSystem::ScreenWidth(), 0);
    EXPECT_EQ(StoredAfterShutdown(), kDefaults);
}

TEST_F(Quality, AChosenLevelActsAtOnceAndIsTheSameAfterARestart) {
    // The unknown key is ignored and missing keys keep their defaults, such as the image effect.
    // Level 2 here is quality 1 in the engine.
    StartWith(R"({"useFog":false,"qualitySettingLevel":2,"other":[1]})");
    const int qualityAtStart = App::Quality();
    Make("RenderEnvironmentSetting: {}");
    Testing::RunFrames();
    EXPECT_FALSE(Environment::Current().fog);
    EXPECT_EQ(Environment::Current().fogEnd, 346);
    EXPECT_TRUE(PerformanceSystem::IsUseImageEffect());

    // Only ID 3 has a row, so the later call for Level::Low finds none and High stays in force.
    // The row names no image effect, which turns it off.
    SetTable<Orv::Data::PerformanceJsonData>(
        R"([{"ID": 3, "QualitySetting": 2, "ResolutionPercentage": 50, "Fog": true}])");
    // Moved away from 1 first, so that the 1 checked below shows the chosen level reaching the
    // engine at once.
    App::SetQuality(0);
    PerformanceSystem::SetQuality(Level::High);
    PerformanceSystem::SetQuality(Level::Low);
    EXPECT_TRUE(Environment::Current().fog);
    EXPECT_EQ(std::pair(qualityAtStart, App::Quality()), std::pair(1, 1));
    EXPECT_EQ(PerformanceSystem::ScreenHeight(), 360);
    EXPECT_EQ(StoredAfterShutdown(),
              R"({"PerformanceSettingLevel":3,"worldAgentSettingLevel":1,"qualitySettingLevel":2,)"
              R"("resolutionPercentage":50,"useFog":true,"useImageEffect":false})");
}

}  // namespace
