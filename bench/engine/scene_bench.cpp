/*
 * Times whole engine frames in which 10,000 components each bump a counter, first alone and then
 * with 100,000 hookless components in the scene, so the gap between the two results is what the
 * idle ones cost a frame.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/scene_object.hpp"
#include "engine/time/loop.hpp"

namespace {

using namespace Engine;

struct Busy final : Component {
    void OnFrame() override { benchmark::DoNotOptimize(++frames); }
    int frames = 0;
};

struct Idle final : Component {};

// A frame that updates 10,000 components, beside a number that have no per-frame hook.
void FrameBesideIdleComponents(benchmark::State& state) {
    for (int i = 0; i < 10'000; ++i) SceneObject::Create("busy")->AddComponent<Busy>();
    SceneObject* idle = SceneObject::Create("idle");
    for (int i = 0; i < state.range(0); ++i) SceneObject::Create("idle", idle)->AddComponent<Idle>();
    // Run outside the timed loop, so one-off work of the first frame is not measured.
    Loop::RunFrame(1.0f / 60);
    for (auto _ : state) Loop::RunFrame(1.0f / 60);
    Loop::Shutdown();
}
BENCHMARK(FrameBesideIdleComponents)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
