#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <chrono>
#include <limits>

#include "engine/base/log.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resources.hpp"
#include "engine/time/loop.hpp"
#include "simserver/battle/battle_simulator.hpp"
#include "simserver/march/march_logic.hpp"
#include "simserver/request_command.hpp"
#include "support/flat_ground.hpp"
#include "support/paths.hpp"
#include "support/small_world.hpp"

// Each is run at two sizes: four times the units should cost at most five times the time.
namespace {

using namespace Orv;
using Data::Database;
using Engine::Vec3;
using Testing::SmallWorld;

// An empty stage on wide open ground, which saves into a folder of its own.
class Battlefield {
public:
    Battlefield() {
        Engine::Log::SetPrintedLevel(Engine::Log::Level::Error);
        Engine::DataFolder::Open(data_.Path());
        Engine::Resources::Mount(Testing::BuildDir() / "resources");
        Testing::AddFlatGround({{-250, -250, 500, 500}});
        world_.emplace().Start();
    }

    ~Battlefield() {
        Database().ResetDB();
        Engine::Loop::Shutdown();
    }

    // Pairs of enemies, `gap` apart, among four pieces of scenery for each army.
    template <class Order>
    static void Deploy(int armies, float gap, int hero, Order order) {
        for (int i = 0; i < armies * 4; ++i) Database().AddEnvObj(1, i % 64, i / 64);
        for (int i = 0; i < armies / 2; ++i) {
            const Vec3 place(-240 + i % 20 * 22, 0, -240 + i / 20 * 19);
            const UnitPtr mine = SmallWorld::AddArmy(SmallWorld::kPlayer, place, SmallWorld::kInfantry, kHorde, hero);
            order(mine,
                  SmallWorld::AddArmy(SmallWorld::kEnemy, place + Vec3(gap, 0, 0), SmallWorld::kInfantry, kHorde));
        }
    }

private:
    // Outlasts every run.
    static constexpr int kHorde = 1'000'000;

    Testing::TempDir data_;
    std::optional<SmallWorld> world_;
};

// Times each step by itself. The least time of one is reported beside the mean: it is the one least disturbed by the
// rest of the machine, whose load may change between the runs of two sizes.
template <class Step>
void TimeSteps(benchmark::State& state, Step step) {
    double least = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        least = std::min(least, taken.count());
        state.SetIterationTime(taken.count());
    }
    state.counters["least_ms"] = least * 1000;
}

// Both sizes are timed by turns in one run, so that the load of the rest of the machine, which changes from second to
// second, bears on them alike; the least time of each is the one least disturbed. Each starts on fresh memory, as a
// level does, and not on the scraps of the one before.
void AddScenery(benchmark::State& state) {
    constexpr std::array kCounts = {5000, 20000};
    const Battlefield field;
    std::array<double, kCounts.size()> least;
    least.fill(std::numeric_limits<double>::infinity());
    for (auto _ : state) {
        double seconds = 0;
        for (size_t size = 0; size < kCounts.size(); ++size) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kCounts[size]; ++i) Database().AddEnvObj(1, i % 256, i / 256);
            const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
            seconds += taken.count();
            least[size] = std::min(least[size], taken.count());
            Database().DeleteAllUnitAndBehaviour();
            malloc_trim(0);
        }
        state.SetIterationTime(seconds);
    }
    state.counters["ms_5000"] = least[0] * 1000;
    state.counters["ms_20000"] = least[1] * 1000;
    state.counters["x4_cost"] = least[1] / least[0];
}
BENCHMARK(AddScenery)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Half of the armies chase the other half. Nobody moves, so every step plans each chase anew.
void MarchStep(benchmark::State& state) {
    const Battlefield field;
    Battlefield::Deploy(state.range(), 10, SmallWorld::kPlainHero, [](const UnitPtr& chaser, const UnitPtr& prey) {
        RequestCommand::SendMarch(prey->uid(), ToVector3s({245, 0, 245}), false);
        RequestCommand::AttackTargetAfterMarch(chaser->uid(), prey->uid(), prey->pos(), false);
    });
    MarchLogic logic;
    TimeSteps(state, [&] { logic.Update(); });
}
BENCHMARK(MarchStep)->Arg(250)->Arg(1000)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// Duels with slows, area skills and poison.
void BattleRound(benchmark::State& state) {
    const Battlefield field;
    Battlefield::Deploy(state.range(), 4, SmallWorld::kPoisoner, [](const UnitPtr& mine, const UnitPtr& theirs) {
        RequestCommand::AttackTarget(mine->uid(), theirs->uid());
    });
    TimeSteps(state, [] { Database().BattleManager()->GoRound(); });
}
BENCHMARK(BattleRound)->Arg(250)->Arg(1000)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
