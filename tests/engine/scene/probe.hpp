/*
 * Provides the component and the fixture with which tests see the order of hooks. Each hook passes
 * through one function that adds to a trace and then calls the test's own function, if there is
 * one. Both are static, so all probes share them.
 */
#pragma once

#include "engine/scene/references.hpp"
#include "support/engine_test.hpp"

namespace Testing {

// Writes "<object>.<hook>" to a shared trace, and lets a test act inside any hook.
struct Probe final : Engine::Component {
    static inline std::vector<std::string> trace;
    static inline std::function<void(Probe&, std::string_view hook)> during;

    static std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    void Describe(Engine::Fields& fields) override {
        fields.Add("number", number);
        fields.Add("color", color);
        fields.Add("partner", partner);
        fields.Add("others", others);
    }

    void Note(const std::string& hook) {
        trace.push_back(Object().Name() + "." + hook);
        // Comes last, after the entry is written, because the function may destroy this probe or
        // throw.
        if (during) during(*this, hook);
    }

    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDispose() override { Note("dispose"); }

    int number = 0;
    Engine::Color color;
    Engine::Ref<Probe> partner;
    std::vector<Engine::Ref<Engine::SceneObject>> others;
};

class ProbeTest : public EngineTest {
protected:
    ProbeTest() { Engine::ComponentRegistry::Add<Probe>(); }
    // The function may hold references to locals of the test body, which are gone by now.
    ~ProbeTest() override { Probe::during = nullptr; }
};

}  // namespace Testing
