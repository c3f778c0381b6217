#include <fmt/format.h>
#include <time.h>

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

// One spawner for each of armies first .. last - 1, spread over the island.
void Deploy(int first, int last) {
    const std::vector<std::pair<int, int>> hexes = StandingHexes();
    if (hexes.empty()) return Log::Error("there is no ground to stand on");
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

// Both sizes in one world, the larger made by adding to the smaller, so that the same scene and navigation serve both.
void ArmiesLeftToThemselves(benchmark::State& state) {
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
    Deploy(0, kFew);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) Loop::RunFrame(kFrame);
    std::pair<double, double> few, many;
    int fighting = 0, marching = 0;
    for (auto _ : state) few = PlayFor(kMeasuredFrames);
    const auto marches = [](const Orv::Unit& unit) { return unit.state() == Orv::Unit::eMarch; };
    const auto fights = [](const Orv::Unit& unit) { return unit.battle() != Orv::Unit::ePeace; };
    state.counters["marching_250"] = Count(marches);
    state.counters["fighting_250"] = Count(fights);

    Deploy(kFew, kMany);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) Loop::RunFrame(kFrame);
    many = PlayFor(kMeasuredFrames);
    marching = Count(marches);
    fighting = Count(fights);
    state.counters["paused"] = Time::Scale() == 0 ? 1 : 0;
    Graphics::SetDrawing(true);
    state.counters["x_real_time_250"] = few.first;
    state.counters["x_real_time_1000"] = many.first;
    state.counters["x_thread_time_250"] = few.second;
    state.counters["x_thread_time_1000"] = many.second;
    state.counters["x4_cost"] = few.first / many.first;
    state.counters["marching_1000"] = marching;
    state.counters["fighting_1000"] = fighting;
}
BENCHMARK(ArmiesLeftToThemselves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
