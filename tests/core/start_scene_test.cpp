#include "engine/scene/pool.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"
#include "resources/spawn_config.hpp"
#include "support/game_test.hpp"

namespace {

using namespace Engine;
using Orv::SpawnConfig::PoolType;
using testing::IsSupersetOf;

class StartScene : public Testing::GameTest {};

TEST_F(StartScene, TheSystemsAndPoolsOutliveSceneLoadsAndEndWithTheApplication) {
    Scenes::LoadNow("Empty");
    for (int type = 0; type <= static_cast<int>(PoolType::Decal); ++type) {
        EXPECT_NE(Pool::Find(ToString(static_cast<PoolType>(type))), nullptr) << type;
    }
    Loop::Shutdown();
    for (const char* system : {"DataSystem", "AudioSystem", "SpawnSystem", "SimulateNetworkSystem", "InputSystem",
                               "NetworkSystem", "UiSystem"}) {
        EXPECT_THAT(LogLines(),
                    IsSupersetOf({fmt::format("[{}] initialized.", system), fmt::format("[{}] destroy.", system)}));
    }
}

}  // namespace
