#include <benchmark/benchmark.h>

#include "app/game.hpp"
#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/scene/template.hpp"
#include "engine/time/loop.hpp"
#include "engine/ui/graphics/label.hpp"
#include "support/paths.hpp"
#include "support/ui.hpp"

namespace {

using namespace Engine;

constexpr int kColumns = 20;
constexpr Vec2 kPitch{62, 28};
constexpr const char* kBadge = R"(
Box: {anchor: bottom-left, size: [56, 22]}
Image: {use: Plate}
children: [{Label: {use: Outlined}}])";

// A frame of badges, each an image and a text. The arguments are their number, whether to draw, and whether they all
// move: a frame in which none moves shows the same as the last, and should cost little more than the collecting.
void MovingUiBadges(benchmark::State& state) {
    Orv::RegisterComponents();
    Resources::Mount(Testing::BuildDir() / "resources");
    Display display({.offscreen = true});
    Graphics::SetDrawing(state.range(1) != 0);

    SceneObject* canvas = Testing::MakeCanvas();
    const auto badge = Template::Load({"Badge.yaml", kBadge});
    for (int i = 0; i < state.range(0); ++i) {
        Instantiate(*badge, {.parent = canvas})->GetComponentInChildren<Ui::Label>()->SetText(std::to_string(i * 37));
    }

    // The first frame compiles the shader and makes the letters.
    Loop::RunFrame(1.0f / 60);
    const int64_t callsBefore = Graphics::Stats().drawCalls;
    float sway = 0;
    for (auto _ : state) {
        if (state.range(2) != 0) sway = Repeat(sway + 0.7f, 20);
        for (int i = 0; i < canvas->ChildCount(); ++i) {
            Ui::Box::Of(*canvas->Child(i)).SetAnchoredPosition(Vec2(i % kColumns, i / kColumns) * kPitch + sway);
        }
        Loop::RunFrame(1.0f / 60);
    }
    state.counters["draw calls"] = {double(Graphics::Stats().drawCalls - callsBefore),
                                    benchmark::Counter::kAvgIterations};
    Graphics::SetDrawing(true);
    Loop::Shutdown();
}
BENCHMARK(MovingUiBadges)
    ->Args({100, 1, 1})
    ->Args({500, 1, 1})
    ->Args({500, 0, 1})
    ->Args({500, 1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
