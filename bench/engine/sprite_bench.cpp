/*
 * Measures frames of 3,000 overlapping sprites that share one texture but differ in tint and
 * sorting order, and fails the case when they take more than three draw calls a frame on average.
 * The scene is built once, a first frame is drawn untimed, and the draw-call counter is read
 * before and after the timed loop. The drawing switch is shared by the whole process, so it is
 * turned on again before the engine is shut down.
 */
#include <benchmark/benchmark.h>

#include "engine/base/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/loop.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"

namespace {

using namespace Engine;

constexpr int kSpriteCount = 3000;
constexpr int kMostDrawCalls = 3;
constexpr float kSpritePixels = 32;

// Whole frames at 1280 × 720 with sorted, tinted sprites of one atlas; with the argument 0 they are only culled.
void SortedSprites(benchmark::State& state) {
    RegisterRenderComponents();
    Resources::Mount(Testing::BuildDir() / "resources");
    Testing::OffscreenDisplay display;
    Graphics::SetDrawing(state.range(0) != 0);

    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(360);
    const auto atlas = std::make_shared<Texture>(Image(1024, 1024, {255, 255, 255, 200}));
    for (int i = 0; i < kSpriteCount; ++i) {
        auto* renderer = SceneObject::Create("Soldier")->AddComponent<SpriteRenderer>();
        // Walks a grid of 32 by 32 cells, which fills the 1024-pixel atlas: sprite 33 gets column
        // 1, row 1, so its cell starts at (32, 32). From sprite 1024 on the cells repeat.
        const Rect cell{i % 32 * kSpritePixels, i / 32 % 32 * kSpritePixels, kSpritePixels, kSpritePixels};
        renderer->SetSprite(std::make_shared<Sprite>(atlas, SpriteLayout{.rect = cell, .pixelsPerUnit = 1}));
        renderer->SetColor({Random::Value(), Random::Value(), Random::Value()});
        renderer->SetSortingOrder(Random::Range(0, kSpriteCount));
        renderer->Object().SetPosition({Random::Range(-620.0f, 620.0f), Random::Range(-340.0f, 340.0f), 10});
    }

    display.DrawFrame();
    // Read after the first frame, so that frame's calls stay out of the average.
    const int64_t callsBefore = Graphics::Stats().drawCalls;
    for (auto _ : state) {
        Testing::RunFrames();
        // Reading the frame back waits until it has really been drawn.
        if (Graphics::IsDrawing()) benchmark::DoNotOptimize(display.Screenshot());
    }
    const double calls = static_cast<double>(Graphics::Stats().drawCalls - callsBefore) / state.iterations();
    state.counters["draw_calls"] = calls;
    if (calls > kMostDrawCalls) state.SkipWithError("the sprites were not batched");
    Graphics::SetDrawing(true);
    Loop::Shutdown();
}
BENCHMARK(SortedSprites)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
