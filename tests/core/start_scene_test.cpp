/*
 * Runs the application's start from a loaded scene to the login and through shutdown. One fixture
 * starts the game itself, the other leaves that to the "Start" scene, so that a test can write
 * preferences first. Progress is observed through what a player would see, by polling until a text
 * or scene appears or by pressing labels.
 */
#include "data/data_system.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"
#include "engine/ui/graphics/label.hpp"
#include "net/network_system.hpp"
#include "net/socket_client.hpp"
#include "resources/spawn_config.hpp"
#include "support/game_test.hpp"
#include "support/loopback.hpp"
#include "support/screen_text.hpp"
#include "ui/startup/bundle_download_ui.hpp"
#include "ui/startup/game_start_select_ui.hpp"
#include "ui/ui_system.hpp"

namespace {

using namespace Engine;
using Orv::SpawnConfig::PoolType;
using testing::IsSupersetOf;

class StartScene : public Testing::GameTest {};

TEST_F(StartScene, TheSystemsAndPoolsOutliveSceneLoadsAndEndWithTheApplication) {
    Scenes::LoadNow("Empty");
    // Decal is taken as the last pool type, so a type added after it would go unchecked.
    for (int type = 0; type <= static_cast<int>(PoolType::Decal); ++type) {
        EXPECT_NE(Pool::Find(ToString(static_cast<PoolType>(type))), nullptr) << type;
    }
    Loop::Shutdown();
    // The log is read anew for each system, so reading must not empty it. Other lines may stand
    // between the expected ones.
    for (const char* system : {"DataSystem", "AudioSystem", "SpawnSystem", "SimulateNetworkSystem", "InputSystem",
                               "NetworkSystem", "UiSystem"}) {
        EXPECT_THAT(LogLines(),
                    IsSupersetOf({fmt::format("[{}] initialized.", system), fmt::format("[{}] destroy.", system)}));
    }
}

// The first scene brings the root itself.
class FirstRun : public Testing::GameTest {
protected:
    FirstRun() : GameTest(Start::Later) {}
};

TEST_F(FirstRun, APlayersFirstRunSettlesTheBuildServerAndShowsItsLastTextBeforeTheLogin) {
    Scenes::LoadNow("Start");
    // Polled from the first frame on, when the layer or the window may not exist yet, so each is
    // checked before use. The text is looked up only once a window has been found.
    const auto entering = [] {
        using Orv::UIConfig::UILevel;
        const SceneObject* layer = Orv::UiSystem::GetCanvasObject(UILevel::Common);
        const auto* window = layer ? layer->GetComponentInChildren<BundleDownloadUI>(Search::IncludeInactive) : nullptr;
        return window && window->ProgressMsg().Text() == Orv::DataSystem::GetString(20521);
    };
    ASSERT_TRUE(Testing::RunUntil(entering));
    EXPECT_EQ(Orv::NetworkSystem::connectType, Orv::NetworkConfig::ConnectType::Build);
    EXPECT_EQ(Orv::Network::SocketClient::Instance().ConnectData().port, 7900);
    EXPECT_EQ(Preferences::GetInt("Tutorial"), 1);
    EXPECT_FALSE(Scenes::FindComponent<GameStartSelectUI>());
    // The last text has to stay readable for a moment, so it must still be there 0.15 seconds
    // later, before the login scene replaces it.
    Testing::RunSeconds(0.15f);
    EXPECT_TRUE(entering());
    ASSERT_TRUE(Testing::RunUntil([] { return Scenes::CurrentName() == "login"; }));
}

// The toggles of the developer's window sound before the other tables are loaded, which waits for its Start.
TEST_F(FirstRun, TheStartUpWindowsTogglesSoundBeforeTheTablesAreLoaded) {
    // Must be set before the scene loads. The other first run, without this preference, never
    // shows the window.
    Preferences::SetInt(GameStartSelectUI::InitSettingKey, 1);
    Scenes::LoadNow("Start");
    Testing::Press("Use the SDK");
    Testing::Press("Tutorial");
    Testing::RunFrames(5);
    EXPECT_TRUE(Testing::IsOnScreen("Delete saves"));
}

}  // namespace
