#include "data/data_system.hpp"
#include "map_scene.hpp"
#include "terrain/terrain_parts.hpp"
#include "terrain/world_agent.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

namespace {

using namespace Bench;

// In the world scene the opening's story and camera moves are skipped, so that the HUD of the main screen shows.
void SettleOn(MapScene& scene, bool world, Vec2 point) {
    scene.Settle(point);
    if (!world) return;
    SkipTheOpening();
    scene.Settle(point);
}

// The median should be at most 4 fills. The developer scene shows the map alone; the world scene adds the first
// stage's castles, armies and HUD, as a player sees them.
void Resting(benchmark::State& state, std::string_view sceneName, Vec2 point, bool fog) {
    const bool world = sceneName == "World";
    MapScene scene(sceneName, world ? StartFirstStage : std::function<void()>());
    SettleOn(scene, world, point);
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
void TerrainResting(benchmark::State& state, Vec2 point, bool fog) {
    Resting(state, "terrain", point, fog);
}
void WorldResting(benchmark::State& state, Vec2 point, bool fog) {
    Resting(state, "World", point, fog);
}
const Vec2 kFarmland(120, -345), kForest(80, -140), kCoast(215, -400), kFog(82, -365);
BENCHMARK_CAPTURE(TerrainResting, farmland, kFarmland, false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(TerrainResting, forest, kForest, false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(TerrainResting, coast, kCoast, false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(TerrainResting, fog, kFog, true)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(WorldResting, farmland, kFarmland, false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(WorldResting, forest, kForest, false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(WorldResting, coast, kCoast, false)->UseManualTime()->Iterations(100);
BENCHMARK_CAPTURE(WorldResting, fog, kFog, true)->UseManualTime()->Iterations(100);

// From the south-west to the north-east at 40 units a second. The 99th percentile should be at most 8 fills.
void Panning(benchmark::State& state, std::string_view sceneName) {
    const bool world = sceneName == "World";
    MapScene scene(sceneName, world ? StartFirstStage : std::function<void()>());
    Vec2 point(50, -430);
    SettleOn(scene, world, point);
    Comparison comparison;
    for (auto _ : state) {
        MapScene::LookAt(point += Vec2(18, 36) * kFrame);
        comparison.Measure(state, scene);
    }
    comparison.Report(state);
}
void TerrainPanning(benchmark::State& state) {
    Panning(state, "terrain");
}
void WorldPanning(benchmark::State& state) {
    Panning(state, "World");
}
BENCHMARK(TerrainPanning)->UseManualTime()->Iterations(560);
BENCHMARK(WorldPanning)->UseManualTime()->Iterations(560);

}  // namespace
