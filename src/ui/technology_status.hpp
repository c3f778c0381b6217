#pragma once

#include <string_view>

#include "engine/base/delegate.hpp"
#include "engine/ui/pointer.hpp"
#include "ui/framework/v_ui_behaviour.hpp"

namespace Engine::Ui {
class Image;
class Label;
class Slider;
}  // namespace Engine::Ui

// The progress of one research, counted down each second of game time. Holding it shows what is being researched.
class TechnologyStatus final : public Velora::UI::VUIBehaviour, public Engine::Ui::PressHandler {
public:
    // Switches the object on. The icon stays as the template has it.
    void Setup(std::string_view iconName, int stringID, float researchDuration, float boostDuration,
               Engine::Delegate<> onFinish = {});

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPointerDown(const Engine::Ui::PointerEvent&) override { ShowInfo(true); }
    void OnPointerUp(const Engine::Ui::PointerEvent&) override { ShowInfo(false); }

private:
    void CountDown();
    void ShowInfo(bool shown) const;

    Engine::Ref<Engine::Ui::Slider> _slider;
    Engine::Ref<Engine::Ui::Image> icon;
    // Its parent is the info panel.
    Engine::Ref<Engine::Ui::Label> _info;
    float _researchDuration = 0;
    float _countdown = 0;
    Engine::Delegate<> _onFinish;
};
