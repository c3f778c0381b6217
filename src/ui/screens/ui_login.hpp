#pragma once

#include <optional>
#include <string_view>

#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/startup/login_controller.hpp"

namespace Engine::Ui {
class Button;
class Label;
class TextField;
}  // namespace Engine::Ui

// A plain login screen, on which a developer types the player id.
class UILogin final : public Velora::UI::VUIBehaviour {
public:
    static void ShowLog(std::string_view text);
    // Drops the references into the template.
    void Clear();

    void Describe(Engine::Fields& fields) override;

private:
    void InitUI(const std::any& uiData) override;
    void OnShow(const std::any& showParam) override;
    void OnHide() override;
    void OnPlay();

    std::optional<UILoginData> _data;
    Engine::Ref<Engine::Ui::Label> Version;
    Engine::Ref<Engine::Ui::Button> PlayButton;
    Engine::Ref<Engine::Ui::TextField> InputField;
    Engine::Ref<Engine::Ui::Label> Text_Style17;
};
