#include <unistd.h>

#include <fstream>

#include "play/launch.hpp"
#include "play/script.hpp"

using namespace testing;
using namespace Testing;

namespace {

// A run by hand asks for the full figure, ORV_RESTARTS=10 ORV_PLAY_MINUTES=60, and with ORV_DRAW=1 draws every frame.
constexpr const char* kRestartsSetting = "ORV_RESTARTS";
constexpr const char* kMinutesSetting = "ORV_PLAY_MINUTES";
constexpr const char* kDrawSetting = "ORV_DRAW";

int Setting(const char* name, int fallback) {
    const char* value = getenv(name);
    return value ? std::max(1, std::atoi(value)) : fallback;
}

// The memory that this process holds, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

class Memory : public Launch {
protected:
    Memory() : Launch(std::nullopt) {
        game.emplace(Engine::LaunchOptions{.dataDir = data.Path(), .draw = getenv(kDrawSetting) != nullptr});
    }

    // Gives up the stage from the settings and plays it again from its start.
    void Restart() {
        Tap("UIMain/Setting");
        Tap("regameBtn");
        Tap("yesBtn");
        Tap("m_LoseAgainBtn");
        game->Wait(8);
        HearTheStory();
    }
};

TEST_F(Memory, RestartingAStageAndPlayingOnHoldNoMoreThanTheFirstStart) {
    const int restarts = Setting(kRestartsSetting, 3), minutes = Setting(kMinutesSetting, 3);
    Script(*game).StartTheFirstStage();
    const double first = ResidentMiB();
    for (int restart = 0; restart < restarts; ++restart) {
        for (float played = 0; played < 60.0f * minutes / restarts; played += 20) {
            game->Drag({500, 360}, {780, 300 + restart * 20 % 120}, 0.5f);
            game->Wait(20);
        }
        Restart();
        ASSERT_EQ(game->Look().scene, "world");
    }
    const double last = ResidentMiB();
    std::cerr << fmt::format(
        "resident memory: {:.1f} MiB after the first start, {:.1f} MiB after {} restarts and "
        "{} minutes\n",
        first, last, restarts, minutes);
    EXPECT_LE(last, first * 1.1);
    EXPECT_EQ(game->Look().errors, 0);
}

}  // namespace
