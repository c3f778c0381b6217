#include <fmt/format.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <ranges>
#include <sstream>
#include <tuple>

#include "bench_main.hpp"
#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/render/graphics.hpp"
#include "engine/time/time.hpp"
#include "map_scene.hpp"
#include "proto/unit.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "support/process.hpp"
#include "world/hex/hex_utility.hpp"

// Opponents left to themselves on the island, with nothing drawn: 250 armies should run at four times real time or
// more, and 1,000 should cost at most six times as much.
namespace {

using namespace Bench;
using Orv::Data::Database;

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 300;
constexpr int kFirstTrigger = 90'000;
// Raiders of two forces, each marching on the other's castles, and guards of both that chase whatever comes near.
constexpr int kRaiding = 3, kGuarding = 1;
constexpr int kForces[] = {2, 3};
// Every run plays the same game, so that two builds can be compared frame for frame.
constexpr uint64_t kSeed = 7;
// The figures are the medians of several games, each from a world of its own: a single stretch of a few seconds,
// timed once, is too short to give them steadily.
constexpr int kRepetitions = 5;

void StartStage() {
    Orv::DataSystem::LoadData();
    Database().SetPlayerOrvID(0);
    Database().SetStage(1);
    Orv::DataSystem::SetFog(false);
}

// Every hex that an army can stand on, in scan order.
std::vector<std::pair<int, int>> StandingHexes() {
    std::vector<std::pair<int, int>> hexes;
    for (int y = 0; y < 64; ++y) {
        for (int x = y % 2; x < 64; x += 2) {
            if (Navigation::NearestPoint(HexUtility::Hex2Position(x, y), 0.5f)) hexes.emplace_back(x, y);
        }
    }
    return hexes;
}

// One spawner for each of armies first .. last - 1, spread over the island; false when there is no ground.
bool Deploy(int first, int last) {
    const std::vector<std::pair<int, int>> hexes = StandingHexes();
    if (hexes.empty()) return Log::Error("there is no ground to stand on"), false;
    std::string rows;
    for (int i = first; i < last; ++i) {
        const auto [x, y] = hexes[static_cast<size_t>(i) * 7919 % hexes.size()];
        rows += fmt::format(R"({}{{"id": {}, "trigger_type": 2, "trigger_target_id": 2101, "postion": "{},{}",
            "force_id": {}, "ai_type": {}, "target_force": {}}})",
                            i == first ? "" : ",", kFirstTrigger + i, x, y, kForces[i % 2],
                            i % 4 < 2 ? kRaiding : kGuarding, kForces[(i + 1) % 2]);
    }
    TextAsset table;
    table.bytes = "{\"data\": [" + rows + "]}";
    Orv::DataSystem::JsonManager().PremierLoadData<Orv::Data::TriggerJsonData>(table);
    for (int i = first; i < last; ++i) {
        Database().WorldEvents()->AddSpawnTrigger(
            *Orv::DataSystem::GetData<Orv::Data::TriggerJsonData>(kFirstTrigger + i));
    }
    return true;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds of the game for each second of the machine, and for each second that the game's thread ran: on a busy
// machine the second is the steadier.
std::pair<double, double> PlayFor(int frames) {
    const auto start = std::chrono::steady_clock::now();
    const double startRun = ThreadSeconds();
    for (int frame = 0; frame < frames; ++frame) Loop::RunFrame(kFrame);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return {frames * kFrame / taken.count(), frames * kFrame / (ThreadSeconds() - startRun)};
}

int Count(bool (*test)(const Orv::Unit&)) {
    const auto units = Database().GetUnitsByType({Orv::Unit::eArmy});
    return static_cast<int>(std::ranges::count_if(units, [test](const Orv::UnitPtr& unit) { return test(*unit); }));
}

// What one game gives: seconds of the game for each second of the machine and of the game's thread, and how many
// armies march and fight at the end, of each size.
struct Play {
    std::pair<double, double> few, many;
    int marchingFew = 0, fightingFew = 0, marchingMany = 0, fightingMany = 0;
    bool paused = false;

    bool SameGame(const Play& other) const {
        return std::tie(marchingFew, fightingFew, marchingMany, fightingMany, paused) ==
               std::tie(other.marchingFew, other.fightingFew, other.marchingMany, other.fightingMany, other.paused);
    }
};

// Both sizes in one world, the larger made by adding to the smaller, so that the same scene and navigation serve both.
std::optional<Play> PlayBothSizes() {
    constexpr int kFew = 250, kMany = 1000;
    // The application seeds the game's chance with a fresh number as it starts, before this is called.
    MapScene scene("World", [] {
        Engine::Random::Seed(kSeed);
        StartStage();
    });
    Graphics::SetDrawing(false);
    // The ground's navigation comes a few frames after the scene.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) Loop::RunFrame(kFrame);
    SkipTheOpening();
    if (!Deploy(0, kFew)) return std::nullopt;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) Loop::RunFrame(kFrame);
    Play play;
    play.few = PlayFor(kMeasuredFrames);
    const auto marches = [](const Orv::Unit& unit) { return unit.state() == Orv::Unit::eMarch; };
    const auto fights = [](const Orv::Unit& unit) { return unit.battle() != Orv::Unit::ePeace; };
    play.marchingFew = Count(marches);
    play.fightingFew = Count(fights);

    if (!Deploy(kFew, kMany)) return std::nullopt;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) Loop::RunFrame(kFrame);
    play.many = PlayFor(kMeasuredFrames);
    play.marchingMany = Count(marches);
    play.fightingMany = Count(fights);
    play.paused = Time::Scale() == 0;
    Graphics::SetDrawing(true);
    return play;
}

// The figures of one game: a name and its numbers to a line.
std::string Said(const Play& play) {
    return fmt::format("few {} {}\nmany {} {}\narmies {} {} {} {}\npaused {}\n", play.few.first, play.few.second,
                       play.many.first, play.many.second, play.marchingFew, play.fightingFew, play.marchingMany,
                       play.fightingMany, play.paused ? 1 : 0);
}

std::optional<Play> Heard(const std::string& said) {
    std::istringstream words(said);
    Play play;
    std::string few, many, armies, paused;
    int pausedFlag = 0;
    words >> few >> play.few.first >> play.few.second >> many >> play.many.first >> play.many.second >> armies >>
        play.marchingFew >> play.fightingFew >> play.marchingMany >> play.fightingMany >> paused >> pausedFlag;
    if (!words || std::tie(few, many, armies, paused) != std::tie("few", "many", "armies", "paused")) {
        return std::nullopt;
    }
    play.paused = pausedFlag != 0;
    return play;
}

// Plays in this program started again, so that every game begins as the first of a process would, whatever cases
// ran before it here: the game's counters and the engine's services outlive a scene.
std::optional<Play> PlayApart() {
    Testing::Process game({std::filesystem::read_symlink("/proc/self/exe"), std::string(kPlayArmiesFlag)});
    const int status = game.Wait();
    const std::optional<Play> play = status == 0 ? Heard(game.Output()) : std::nullopt;
    if (!play) {
        const std::string errors = game.Errors();
        Log::Error("the game ended ({}) without its figures: {}", status,
                   errors.substr(errors.rfind('\n', errors.size() - 2) + 1));
    }
    return play;
}

void ArmiesLeftToThemselves(benchmark::State& state) {
    std::vector<Play> plays;
    for (auto _ : state) {
        for (int game = 0; game < kRepetitions; ++game) {
            const std::optional<Play> play = PlayApart();
            if (!play) break;
            plays.push_back(*play);
        }
    }
    if (plays.size() != kRepetitions) return state.SkipWithError("a game ended without its figures");
    if (!std::ranges::all_of(plays, [&](const Play& play) { return play.SameGame(plays.front()); })) {
        return state.SkipWithError("the games of one seed ended differently");
    }
    const auto median = [&](double (*figure)(const Play&)) {
        std::vector<double> values;
        for (const Play& play : plays) values.push_back(figure(play));
        return Percentile(values, 0.5);
    };
    const auto cost = [](const Play& play) { return play.few.first / play.many.first; };
    const auto [cheapest, dearest] = std::ranges::minmax(plays | std::views::transform(cost));
    state.counters["x_real_time_250"] = median([](const Play& play) { return play.few.first; });
    state.counters["x_real_time_1000"] = median([](const Play& play) { return play.many.first; });
    state.counters["x_thread_time_250"] = median([](const Play& play) { return play.few.second; });
    state.counters["x_thread_time_1000"] = median([](const Play& play) { return play.many.second; });
    state.counters["x4_cost"] = median(cost);
    state.counters["x4_cost_lowest"] = cheapest;
    state.counters["x4_cost_highest"] = dearest;
    const Play& game = plays.front();
    state.counters["marching_250"] = game.marchingFew;
    state.counters["fighting_250"] = game.fightingFew;
    state.counters["marching_1000"] = game.marchingMany;
    state.counters["fighting_1000"] = game.fightingMany;
    state.counters["paused"] = game.paused ? 1 : 0;
}
BENCHMARK(ArmiesLeftToThemselves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int Bench::PlayArmies() {
    const std::optional<Play> play = PlayBothSizes();
    if (play) fmt::print("{}", Said(*play));
    return play ? EXIT_SUCCESS : EXIT_FAILURE;
}
