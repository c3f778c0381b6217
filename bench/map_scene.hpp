#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "ai/events/world_event_action.hpp"
#include "app/game.hpp"
#include "core/game_time_manager.hpp"
#include "engine/app/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/command_buffer.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/paths.hpp"
#include "ui/ui_system.hpp"

namespace Bench {

using namespace Engine;

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kCameraHeight = 45;

inline constexpr const char* kFillShader = R"(@depth off
#include "Shaders/Blit"
@fragment
void main() {
    fragColor = 0.25 * (texture(_MainTex, uv) + texture(_MainTex, uv + 0.1) + texture(_MainTex, uv + 0.2) +
                        texture(_MainTex, uv + 0.3));
})";

// The first stage with the player's id and no fog: the real world scene with its HUD, once `SkipTheOpening` has run.
inline void StartFirstStage() {
    Orv::DataSystem::LoadData();
    // As the start screen does. Without it the first stage of a run would play its opening unpaused, since the clock
    // is made believing the game paused, and would differ from the same stage played after another.
    GameTimeManager::Instance().StartGame();
    Orv::Data::Database().SetPlayerOrvID(0);
    Orv::Data::Database().SetStage(1);
    Orv::DataSystem::SetFog(false);
}

// A stage's opening scene pauses the game under its story: the world is watched from the main screen instead.
inline void SkipTheOpening() {
    WorldEvents::WorldEventAction::Unbind();
    GameTimeManager::Instance().SetTimeScale(GameTimeManager::TimeScale::Play);
    Orv::UiSystem::SwitchTo(Orv::UIConfig::UIID::UIMain);
}

// A scene of the real game at 1280 x 720. Every time is in milliseconds, until the pixels are there.
class MapScene {
public:
    explicit MapScene(std::string_view name = "terrain", const std::function<void()>& beforeLoading = {}) {
        Orv::StartGame();
        if (beforeLoading) beforeLoading();
        Scenes::LoadNow(std::string(name));
        fill_.Blit(Resources::Load<Texture>("Terrain/Cloud"), screen_, Material(Shader::Load({"fill", kFillShader})));
    }

    // The stage ends with its scene, so that the next scene of the same run starts from a world of its own.
    ~MapScene() { Orv::Data::Database().ResetDB(); }

    MapScene(const MapScene&) = delete;
    MapScene& operator=(const MapScene&) = delete;

    static void LookAt(Vec2 point) {
        Camera::Main()->Object().SetPosition({point.x, kCameraHeight, point.y - kCameraHeight});
    }

    void Settle(Vec2 point) {
        LookAt(point);
        Graphics::SetDrawing(false);
        for (int frame = 0; frame < 240; ++frame) Loop::RunFrame(kFrame);
        Graphics::SetDrawing(true);
        Frame();
    }

    double Fill() {
        return Time([&] { fill_.Execute(); }, screen_);
    }

    double Frame() {
        return Time([] { Loop::RunFrame(kFrame); }, application_.GetDisplay().Frame());
    }

    // Of the last frame or fill: the time until its last command was handed to the driver, which includes every wait
    // for the driver inside it, but not the wait for its pixels.
    double Recorded() const { return recorded_; }

private:
    // Reading a pixel that depends on the target waits for it.
    double Time(const std::function<void()>& work, const std::shared_ptr<RenderTarget>& target) {
        const auto start = std::chrono::steady_clock::now();
        work();
        recorded_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        CommandBuffer probe;
        probe.Blit(target, pixel_);
        probe.Execute();
        benchmark::DoNotOptimize(pixel_->ReadPixels());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    Testing::TempDir data_;
    Application application_{"", {.dataDir = data_.Path(), .offscreen = true}};
    std::shared_ptr<RenderTarget> screen_ = std::make_shared<RenderTarget>(Screen::Size());
    std::shared_ptr<RenderTarget> pixel_ = std::make_shared<RenderTarget>(IVec2(1));
    CommandBuffer fill_;
    double recorded_ = 0;
};

inline double Percentile(std::vector<double> times, double share) {
    std::ranges::sort(times);
    return times[size_t(share * double(times.size() - 1))];
}

// The frames against one full-screen pass with four texture reads, which is timed in turn with them.
class Comparison {
public:
    void Measure(benchmark::State& state, MapScene& scene) {
        fills_.push_back(scene.Fill());
        frames_.push_back(scene.Frame());
        recorded_.push_back(scene.Recorded());
        state.SetIterationTime(frames_.back() / 1000);
    }

    void Report(benchmark::State& state) const {
        const double fill = Percentile(fills_, 0.5);
        state.counters["fill_ms"] = fill;
        state.counters["frame_ms"] = Percentile(frames_, 0.5);
        state.counters["p99_ms"] = Percentile(frames_, 0.99);
        state.counters["median_fills"] = Percentile(frames_, 0.5) / fill;
        state.counters["p99_fills"] = Percentile(frames_, 0.99) / fill;
        // The main thread's share of a frame: the rest is the driver shading what it was handed.
        state.counters["recorded_ms"] = Percentile(recorded_, 0.5);
    }

private:
    std::vector<double> fills_, frames_, recorded_;
};

}  // namespace Bench
