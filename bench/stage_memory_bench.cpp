#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "bench_main.hpp"
#include "playtest/driver.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/paths.hpp"
#include "support/process.hpp"

// The peak resident memory of a stage played in the real game, drawn at 1280 x 720: at most 350 MiB. The stage is
// played in a process of its own, so that nothing that the other cases held counts.
namespace Bench {
namespace {

constexpr int kStage = 3;
constexpr float kMinutes = 2;
// Drags that take the view around the whole land, so that all of it is baked and drawn at some time.
constexpr Engine::IVec2 kDrags[][2] = {
    {{900, 500}, {300, 200}}, {{900, 500}, {300, 200}}, {{300, 500}, {900, 200}}, {{300, 200}, {900, 500}},
    {{300, 200}, {900, 500}}, {{900, 200}, {300, 500}}, {{640, 600}, {640, 150}}, {{640, 150}, {640, 600}},
};

bool CanTap(const Playtest::Driver& game, std::string_view node) {
    const auto found = game.Look().Find(node);
    return found && found->tappable;
}

// Waits for the node as a player would, and taps it.
bool Tap(Playtest::Driver& game, std::string_view node) {
    for (int tries = 0; tries < 20 && !CanTap(game, node); ++tries) game.Wait(0.5f);
    if (!CanTap(game, node)) return false;
    game.Wait(0.6f);
    game.Tap(game.Look().Find(node)->Middle());
    game.Wait(0.5f);
    return true;
}

// Pages on, and where the story asks, takes the second answer.
void HearTheStory(Playtest::Driver& game) {
    for (int page = 0; page < 12 && game.Look().screen == "UIStory"; ++page) {
        if (CanTap(game, "_option2")) {
            Tap(game, "_option2");
            continue;
        }
        game.Tap({640, 200});
        game.Wait(0.6f);
    }
}

// Kibibytes in a line of /proc/self/status, such as "VmHWM:".
double StatusMiB(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024;
    }
    return 0;
}

// Starts this program again to play the stage, and reads what it says.
void StagePeakMemory(benchmark::State& state) {
    std::string said;
    for (auto _ : state) {
        Testing::Process play({std::filesystem::read_symlink("/proc/self/exe"), std::string(kPlayStageFlag),
                               std::to_string(kStage), fmt::format("{}", kMinutes)});
        if (play.Wait() != 0) {
            const std::string errors = play.Errors();
            state.SkipWithError(
                ("the stage was not played: " + errors.substr(errors.rfind('\n', errors.size() - 2) + 1)).c_str());
            break;
        }
        said = play.Output();
    }
    std::istringstream words(said);
    for (std::string name; words >> name;) words >> state.counters[name].value;
}
BENCHMARK(StagePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int PlayStage(int stage, float minutes) {
    Testing::TempDir data;
    Playtest::Driver game({.dataDir = data.Path()});
    // As a save of a player who has come so far, before the choice of stages is shown.
    for (int earlier = 1; earlier < stage; ++earlier) Orv::Data::Database().AttributeManager().StageClear(earlier);
    for (int tries = 0; tries < 10 && !CanTap(game, "NewGame"); ++tries) {
        for (const char* node : {"checkToggle", "comfirmBtn"})
            if (CanTap(game, node)) Tap(game, node);
        game.Wait(0.5f);
    }
    if (!Tap(game, "NewGame") || (stage > 1 && !Tap(game, fmt::format("pic{}", stage))) ||
        !Tap(game, fmt::format("Start{}", stage))) {
        std::cerr << "stage " << stage << " could not be chosen\n";
        return EXIT_FAILURE;
    }
    game.Wait(8);
    HearTheStory(game);
    const double started = StatusMiB("VmRSS:");
    for (int drag = 0; drag * 20 < minutes * 60 && game.IsRunning(); ++drag) {
        const auto& [from, to] = kDrags[drag % std::size(kDrags)];
        game.Drag(from, to, 0.5f);
        game.Wait(19.5f);
        HearTheStory(game);
    }
    const double peak = StatusMiB("VmHWM:"), last = StatusMiB("VmRSS:");
    const Playtest::State end = game.Look();
    fmt::print("peak_mib {:.1f}\nstarted_mib {:.1f}\nend_mib {:.1f}\nerrors {}\nin_world {}\n", peak, started, last,
               end.errors, end.scene == "world" ? 1 : 0);
    return EXIT_SUCCESS;
}

}  // namespace Bench
