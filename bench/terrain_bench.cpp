#include "data/data_system.hpp"
#include "map_scene.hpp"
#include "terrain/terrain_parts.hpp"
#include "terrain/world_agent.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

namespace {

using namespace Bench;

// The median should be at most 4 fills.
void TerrainResting(benchmark::State& state, Vec2 point, bool fog) {
    MapScene scene;
    scene.Settle(point);
    if (fog) {
        Orv::Data::WorldManager& world = Orv::DataSystem::WorldManager();
        world.SetCheat(false);
        world.AddDiscover(0);
        world.AddSightHexes(HexUtility::GetHexesInRange(WorldAgent::Address2Hex({point.x, 0, point.y}), 3));
        scene.Frame();
    }
    Comparison comparison;
    for (auto _ : state) comparison.Measure(state, scene);
    comparison.Report(state);
}
BENCHMARK_CAPTURE(TerrainResting, farmland, Vec2(120, -345), false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(TerrainResting, forest, Vec2(80, -140), false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(TerrainResting, coast, Vec2(215, -400), false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(TerrainResting, fog, Vec2(82, -365), true)->UseManualTime()->Iterations(100);

// From the south-west to the north-east at 40 units a second. The 99th percentile should be at most 8 fills.
void TerrainPanning(benchmark::State& state) {
    MapScene scene;
    Vec2 point(50, -430);
    scene.Settle(point);
    Comparison comparison;
    for (auto _ : state) {
        MapScene::LookAt(point += Vec2(18, 36) * kFrame);
        comparison.Measure(state, scene);
    }
    comparison.Report(state);
}
BENCHMARK(TerrainPanning)->UseManualTime()->Iterations(560);

}  // namespace
