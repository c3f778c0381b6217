#include <unistd.h>

#include <fstream>

#include "play/launch.hpp"
#include "play/script.hpp"

using namespace testing;
using namespace Testing;

namespace {

// A run by hand asks for the full figure, ORV_RESTARTS=10 ORV_PLAY_MINUTES=60,, and with ORV_DRAW=1 draws every frame.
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

// Plays on for a share of the minutes, dragging the map about, and returns the middle one of the memory readings taken
// every 20 seconds of it: a reading taken while a picture or a story page is being loaded stands aside.
double PlayAndMeasure(Playtest::Driver& game, float seconds, int drag) {
    std::vector<double> readings;
    for (float played = 0; played < seconds; played += 20) {
        game.Drag({500, 360}, {780, 300 + drag * 20 % 120}, 0.5f);
        game.Wait(20);
        readings.push_back(ResidentMiB());
    }
    std::ranges::nth_element(readings, readings.begin() + readings.size() / 2);
    return readings[readings.size() / 2];
}

TEST_F(Memory, PlayingOnAfterRestartsHoldsNoMoreThanAfterTheFirstRestart) {
    const int restarts = Setting(kRestartsSetting, 3), minutes = Setting(kMinutesSetting, 3);
    const float seconds = std::max(60.0f * minutes / (restarts + 1), 20.0f);
    Script(*game).StartTheFirstStage();
    // The restart's own windows (settings, the question, the lost stage) are first met at the first restart and kept
    // for the run, so the memory played after it is the measure the later restarts are held to.
    std::vector<double> played{PlayAndMeasure(*game, seconds, 0)};
    for (int restart = 1; restart <= restarts; ++restart) {
        Restart();
        ASSERT_EQ(game->Look().scene, "world");
        played.push_back(PlayAndMeasure(*game, seconds, restart));
    }
    std::cerr << fmt::format("resident memory while playing each start, MiB: {:.1f}\n", fmt::join(played, ", "));
    EXPECT_LE(played.back(), played[1] * 1.1);
    EXPECT_EQ(game->Look().errors, 0);
}

}  // namespace
