#pragma once

#include "engine/scene/scene_object.hpp"
#include "ui/dev/gm_widget.hpp"
#include "ui/dev/performance_widget.hpp"

namespace Orv {

// Under --dev, F1 opens the debug options, and they open the console, the performance, memory and sound panels and
// the SDK test.
// Without --dev nothing here can be reached.
class DevPanels final : public Engine::Component {
public:
    static constexpr std::string_view kSoundPanel = "Prefab/UIWidget/Dev/SoundPanel";

    void OnFrame() override;
    void OnDeactivate() override;

    void ToggleOptions();
    void ToggleConsole() { console.open = !console.open; }
    void TogglePerformance() { performance.open = !performance.open; }
    void ToggleMemory();
    void ToggleSound();
    void ToggleSdkTest();

    bool optionsOpen = false;
    GMWidget console;
    PerformanceWidget performance;

private:
    void Listen();
    void Draw();
    void DrawOptions();

    bool listening_ = false;
    Engine::Ref<Engine::SceneObject> memory_;
    Engine::Ref<Engine::SceneObject> sound_;
    Engine::Ref<Engine::SceneObject> sdkTest_;
};

}  // namespace Orv
