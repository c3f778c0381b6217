#pragma once

#include <vector>

#include "ui/framework/widget_animation_controller.hpp"

namespace Engine::Ui {
class Button;
class Label;
class Slider;
}  // namespace Engine::Ui

// The bar and the tip of a scene switch. It hides itself once every registered process has reported 100.
class LoadingWidget final : public Velora::UI::WidgetAnimationController {
public:
    static Engine::Spawned<LoadingWidget> Create();

    // Adds the process that keeps the bar up for its least time.
    void StartLoading();
    int ProcessRegister();
    // In percent. The bar never goes back.
    void UpdateProcess(int id, int value);
    void ResetProcess() { processes.clear(); }
    // Another tip.
    void Refresh();

    void Describe(Engine::Fields& fields) override;
    // The target scene opens its screens in the same layer while the bar is up; they wait behind it.
    void OnLateFrame() override;

protected:
    void onHide() override;

private:
    void setup();
    void updateSlider();
    Engine::Routine TimeProcess();

    Engine::Ref<Engine::Ui::Label> tipsText;
    Engine::Ref<Engine::Ui::Button> btnTouch;
    Engine::Ref<Engine::Ui::Slider> slider;
    Engine::Ref<Engine::Ui::Label> sliderText;
    std::vector<int> processes;
};
