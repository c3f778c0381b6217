/*
 * Checks the debug options, which pass their values on to the camera and the game data, and the
 * panels that F1 opens. The first test runs without a game fixture and shows what the options do
 * when there is nothing to edit. The others set values in a game and read them back, or press keys
 * and look for the panels' objects in the scene.
 */
#include <gmock/gmock.h>

#include "data/data_system.hpp"
#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scenes.hpp"
#include "proto/ClientModelIDs.pb.h"
#include "support/game_test.hpp"
#include "support/input.hpp"
#include "ui/dev/debug_options.hpp"
#include "ui/dev/dev_panels.hpp"

namespace {

using Orv::DataSystem;
using Orv::DebugOptions;

TEST(DebugOptionsAlone, DoNothingWithoutAWorldManagerOrCamera) {
    DebugOptions& options = DebugOptions::Current();
    // The two ids are kept by the options themselves and so can be read back here. The speed and
    // the terrain switch have nowhere to go and read as 0 and false.
    options.SetUID_1(5);
    options.SetUID_2(6);
    options.RunTest();
    options.SetOpenTerrain(true);
    options.SetFarSwipeSpeed(3);
    EXPECT_FALSE(options.OpenTerrain());
    EXPECT_EQ(options.FarSwipeSpeed(), 0);
    EXPECT_EQ(options.UID_1(), 5);
    EXPECT_EQ(options.UID_2(), 6);
}

class DebugOptionsInGame : public Testing::GameTest {};

TEST_F(DebugOptionsInGame, EditTheWorldCameraFogAndLanguage) {
    Make(R"(
include: Prefab/World/Camera
)");
    Testing::RunFrames();
    DebugOptions& options = DebugOptions::Current();
    // Four different values, so that a setter wired to the wrong speed shows up.
    options.SetNearDragSpeed(2.5f);
    options.SetFarDragSpeed(3.5f);
    options.SetNearSwipeSpeed(4.5f);
    options.SetFarSwipeSpeed(5.5f);
    EXPECT_EQ(options.NearDragSpeed(), 2.5f);
    EXPECT_EQ(options.FarDragSpeed(), 3.5f);
    EXPECT_EQ(options.NearSwipeSpeed(), 4.5f);
    EXPECT_EQ(options.FarSwipeSpeed(), 5.5f);

    // The drawn fog lifts, but the stored switch reads as it was.
    DataSystem::SetFog(true);
    // OpenTerrain reads the opposite of the stored fog: fog on gives false, fog off gives true,
    // whatever was set here.
    options.SetOpenTerrain(true);
    EXPECT_FALSE(options.OpenTerrain());
    DataSystem::SetFog(false);
    EXPECT_TRUE(options.OpenTerrain());

    options.LanguageByTC();
    EXPECT_EQ(DataSystem::language(), Orv::eLGG_TChinese);
    options.LanguageByEnglish();
    EXPECT_EQ(DataSystem::language(), Orv::eLGG_English);
}

TEST_F(DebugOptionsInGame, F1OpensThePanelsOnlyForDevelopers) {
    auto* panels = Engine::SceneObject::Create("Panels")->AddComponent<Orv::DevPanels>();
    Testing::RunFrames();
    Testing::HitKey(Engine::Key::F1);
    EXPECT_FALSE(panels->optionsOpen);

    Engine::App::SetDevelopmentEnvironment(true);
    Testing::HitKey(Engine::Key::F1);
    EXPECT_TRUE(panels->optionsOpen);
    panels->ToggleSound();
    panels->ToggleMemory();
    panels->TogglePerformance();
    panels->ToggleSdkTest();
    // The panels are looked up by name in the scene after these frames. Performance is a member of
    // DevPanels with its own open flag and is asked directly.
    Testing::RunFrames(2);
    EXPECT_TRUE(panels->performance.open);
    EXPECT_NE(Engine::Scenes::Find("SDKTest"), nullptr);
    EXPECT_NE(Engine::Scenes::Find("SoundPanel"), nullptr);
    EXPECT_NE(Engine::Scenes::Find("MemoryPanel"), nullptr);
    // A second toggle closes the sound panel, and its object is gone from the scene after the next
    // frame.
    panels->ToggleSound();
    panels->performance.Close();
    Testing::RunFrames();
    EXPECT_EQ(Engine::Scenes::Find("SoundPanel"), nullptr);
    Testing::HitKey(Engine::Key::F1);
    EXPECT_FALSE(panels->optionsOpen);
    Engine::App::SetDevelopmentEnvironment(false);
}

}  // namespace
