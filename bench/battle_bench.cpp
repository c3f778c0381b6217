#include "data/data_system.hpp"
#include "engine/base/random.hpp"
#include "map_scene.hpp"
#include "simserver/request_command.hpp"
#include "support/small_world.hpp"
#include "world/objects/world_object_pool.hpp"

namespace {

using namespace Bench;
using Orv::Data::Database;
using Testing::SmallWorld;

constexpr int kDuels = 15;
constexpr int kSoldiers = 1500;
constexpr int kTroops[] = {101, 201, 302, 102, 202};
// Open farmland, and a coast from which it cannot be seen.
const Vec2 kField(120, -345), kElsewhere(215, -400);
// Every run fights the same battle, so that two builds can be compared frame for frame.
constexpr uint64_t kSeed = 7;

// Thirty full armies, in five columns and three rows of duels.
void StartBattle() {
    const int64_t player = Database().PlayerOrvID(), enemy = Database().BarbarianOrvID();
    for (int duel = 0; duel < kDuels; ++duel) {
        const Vec3 middle(kField.x + float(duel % 5 - 2) * 14, 0, kField.y + float(duel / 5 - 1) * 15);
        const Vec3 apart(0, 0, 2.9f);
        const auto ours = SmallWorld::AddArmy(player, middle - apart, kTroops[duel % 5], kSoldiers, 1 + duel % 10);
        const auto theirs = SmallWorld::AddArmy(enemy, middle + apart, kTroops[duel / 3], kSoldiers, 10 - duel % 10);
        RequestCommand::AttackTarget(ours->uid(), theirs->uid());
    }
}

// Watched, the median should be at most 7 fills. From elsewhere the figures should add no draw calls.
void ThirtyArmiesFighting(benchmark::State& state, Vec2 view, bool armies) {
    // The application seeds the game's chance with a fresh number as it starts, before this is called.
    MapScene scene("World", [] {
        Engine::Random::Seed(kSeed);
        StartFirstStage();
    });
    scene.Settle(view);
    SkipTheOpening();
    scene.Settle(view);
    if (armies) StartBattle();
    scene.Settle(view);
    const auto fighting = [] {
        return double(std::ranges::count_if(WorldObjects().GetObjectDatas(), [](const WorldObjectPtr& object) {
            return object->BattleState() != Orv::Unit::ePeace;
        }));
    };
    state.counters["fighting_at_start"] = fighting();

    Comparison comparison;
    const int64_t callsBefore = Graphics::Stats().drawCalls;
    for (auto _ : state) comparison.Measure(state, scene);
    comparison.Report(state);
    state.counters["draw_calls"] = double(Graphics::Stats().drawCalls - callsBefore) / double(state.iterations());
    state.counters["fighting_at_end"] = fighting();
}
BENCHMARK_CAPTURE(ThirtyArmiesFighting, watched, kField, true)->UseManualTime()->Iterations(200);
BENCHMARK_CAPTURE(ThirtyArmiesFighting, off_screen, kElsewhere, true)->UseManualTime()->Iterations(200);
BENCHMARK_CAPTURE(ThirtyArmiesFighting, none, kElsewhere, false)->UseManualTime()->Iterations(200);

}  // namespace
