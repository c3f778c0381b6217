/*
 * Moves the clocks once at the start of a frame, then runs the passes of that frame in a fixed
 * order. The times live in one shared record that the Time functions read, so the passes agree on
 * the time; only Delta differs inside a fixed step. Scaled time also collects in a remainder, from
 * which the fixed steps are paid.
 */
#include "engine/time/loop.hpp"

#include <array>

#include "engine/base/guard.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/scene_graph.hpp"
#include "engine/scene/scene_loads.hpp"
#include "engine/scene/update_lists.hpp"
#include "engine/time/scheduler.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

struct Clocks {
    float scale = 1;
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    double unscaled = 0;
    // Scaled time that no fixed step has covered yet.
    double unstepped = 0;
    int64_t frames = 0;
    bool inFixedStep = false;
};

Clocks clocks;
bool shuttingDown = false;

void BeginFrame(float realSeconds) {
    ++clocks.frames;
    // Zero and negative times count as no time, and a hitch of 0.5 s counts as 0.08 s, which
    // bounds the fixed steps that one frame can owe.
    clocks.unscaledDelta = realSeconds > 0 ? std::min(realSeconds, Time::kLongestFrame) : 0;
    clocks.delta = clocks.unscaledDelta * clocks.scale;
    clocks.unscaled += clocks.unscaledDelta;
    clocks.now += clocks.delta;
    clocks.unstepped += clocks.delta;
}

void Raise(Phase phase, std::string_view name) {
    RunGuarded(name, Loop::At(phase));
}

void RunHooks(UpdateHook hook, std::string_view name) {
    RunGuarded(name, [hook] { UpdateLists::Run(hook); });
}

void RunFixedSteps() {
    clocks.inFixedStep = true;
    // A frame of 0.05 s at scale 1 runs two steps and leaves 0.01 s for the next frame. The
    // tolerance admits a step that rounding left just short, so the remainder may end slightly
    // below zero.
    while (clocks.unstepped + Scheduler::kDeadlineTolerance >= Time::kFixedStep) {
        clocks.unstepped -= Time::kFixedStep;
        RunHooks(UpdateHook::FixedStep, "OnFixedStep");
        Raise(Phase::FixedStep, "the fixed step");
        Raise(Phase::Navigation, "navigation");
        Raise(Phase::Triggers, "triggers");
    }
    clocks.inFixedStep = false;
}

}  // namespace

namespace Time {

float Delta() {
    return clocks.inFixedStep ? kFixedStep : clocks.delta;
}

float UnscaledDelta() {
    return clocks.unscaledDelta;
}

double Now() {
    return clocks.now;
}

double Unscaled() {
    return clocks.unscaled;
}

int64_t FrameCount() {
    return clocks.frames;
}

float Scale() {
    return clocks.scale;
}

void SetScale(float scale) {
    constexpr float kFastest = 100;
    clocks.scale = scale > 0 ? std::min(scale, kFastest) : 0;
}

}  // namespace Time

namespace Loop {

void RunFrame(float realSeconds) {
    BeginFrame(realSeconds);
    Raise(Phase::Input, "input");
    Raise(Phase::Services, "services");
    RunGuarded("OnStart", UpdateLists::RunPendingStarts);
    RunFixedSteps();
    // Again, for components that appeared during the fixed steps, so that their OnStart comes
    // before their first OnFrame.
    RunGuarded("OnStart", UpdateLists::RunPendingStarts);
    RunHooks(UpdateHook::Frame, "OnFrame");
    RunGuarded("a timed call", Scheduler::RunTimedCalls);
    RunGuarded("a routine", Scheduler::RunRoutines);
    Raise(Phase::Tweens, "a tween");
    Raise(Phase::Animation, "animation");
    RunHooks(UpdateHook::LateFrame, "OnLateFrame");
    Raise(Phase::Layout, "layout");
    Raise(Phase::Draw, "drawing");
    Raise(Phase::EndOfFrame, "the end of the frame");
    RunGuarded("a routine", Scheduler::RunEndOfFrameRoutines);
    SceneGraph::Collect();
    RunGuarded("a scene load", AdvanceSceneLoads);
    SceneGraph::Collect();
}

Event<>& At(Phase phase) {
    // Never freed, so that it outlasts the destruction of statics. The size relies on Shutdown
    // being the last enumerator.
    static auto* events = new std::array<Event<>, static_cast<size_t>(Phase::Shutdown) + 1>;
    return (*events)[static_cast<size_t>(phase)];
}

void NotifyPause(bool paused) {
    SceneGraph::ForEachActive("OnApplicationPause", [paused](Component& one) { one.OnApplicationPause(paused); });
}

void Shutdown() {
    shuttingDown = true;
    SceneGraph::ForEachActive("OnApplicationQuit", &Component::OnApplicationQuit);
    SceneGraph::DestroyRoots(SceneGraph::Roots::All);
    Scheduler::DropRoutines();
    Scheduler::DropTimedCalls();
    SceneGraph::Collect();
    ResetSceneLoads();
    Resources::UnmountAll();
    Raise(Phase::Shutdown, "shutdown");
    // Only after the Shutdown handlers, which can still read the old times. This also returns the
    // scale to 1.
    clocks = {};
    shuttingDown = false;
}

bool IsShuttingDown() {
    return shuttingDown;
}

}  // namespace Loop
}  // namespace Engine
