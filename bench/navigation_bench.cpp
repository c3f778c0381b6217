/*
 * Times a thousand agents crossing a horseshoe-shaped ground under the engine's Navigation phase,
 * the same crossing in a dtCrowd, and single path searches. All three take their starts from Start
 * and use the negated start as the goal, with the setup kept outside the timed loops.
 */
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include "engine/navigation/carved_mesh.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "support/flat_ground.hpp"

namespace {

using namespace Engine;

constexpr int kAgents = 1000;
constexpr float kSpeed = 3.5f;
// Few enough that nobody arrives.
constexpr int kSteps = 1000;

// Two halves, x from -250 to -10 and from 10 to 250, joined only by a bridge at z from 200 to 250.
const std::vector<Rect> kHorseshoe{{-250, -250, 240, 500}, {10, -250, 240, 500}, {-10, 200, 20, 50}};

// Index 41 starts at (-235, 0, -225) and the last, 999, at (-45, 0, 120). So every start lies in
// the left half and every goal in the right, and each route must take the bridge.
Vec3 Start(int index) {
    return {-240 + index % 40 * 5, 0, -240 + index / 40 * 15};
}

void AgentsFixedStep(benchmark::State& state) {
    Testing::AddFlatGround(kHorseshoe);
    for (int index = 0; index < kAgents; ++index) {
        auto* agent = SceneObject::Create("Army")->AddComponent<NavigationAgent>();
        agent->Warp(Start(index));
        agent->SetSpeed(kSpeed);
        agent->SetDestination(-Start(index));
    }
    for (auto _ : state) Loop::At(Phase::Navigation)();
    Loop::Shutdown();
}
BENCHMARK(AgentsFixedStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// The yardstick: Detour's own crowd on the same work, with avoidance and separation off.
void DetourCrowdFixedStep(benchmark::State& state) {
    CarvedMesh ground(*Testing::BuildFlatGround(kHorseshoe));
    dtCrowd crowd;
    crowd.init(kAgents, 0.5f, &ground.Mesh());
    // updateFlags is left out and therefore zero, which also turns off Detour's corridor
    // shortcuts.
    const dtCrowdAgentParams walker{
        .radius = 0.5f, .height = 2, .maxAcceleration = 100, .maxSpeed = kSpeed, .collisionQueryRange = 1};
    for (int index = 0; index < kAgents; ++index) {
        const Vec3 start = Start(index), goal = -start;
        dtPolyRef polygon = 0;
        // requestMoveTarget refuses a zero polygon reference, so the goal's polygon has to be
        // found first.
        crowd.getNavMeshQuery()->findNearestPoly(&goal.x, crowd.getQueryHalfExtents(), crowd.getFilter(0), &polygon,
                                                 nullptr);
        crowd.requestMoveTarget(crowd.addAgent(&start.x, &walker), polygon, &goal.x);
    }
    for (auto _ : state) crowd.update(Time::kFixedStep, nullptr);
}
BENCHMARK(DetourCrowdFixedStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void PathAcrossTheMap(benchmark::State& state) {
    Testing::AddFlatGround(kHorseshoe);
    int index = 0;
    for (auto _ : state) {
        const Vec3 start = Start(index++ % kAgents);
        benchmark::DoNotOptimize(Navigation::FindPath(start, -start));
    }
    Loop::Shutdown();
}
BENCHMARK(PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

}  // namespace
