#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/framework/v_ui_behaviour.hpp"
#include "ui/startup/login_controller.hpp"

namespace Engine {
class Material;
namespace Ui {
class Button;
class Label;
class Toggle;
}  // namespace Ui
}  // namespace Engine

// The login screen: the logo, the terms on the very first launch, then the menu and the choice of a stage.
class UILoginDemo final : public Velora::UI::VUIBehaviour {
public:
    // In the preference store from the first launch on.
    static constexpr std::string_view LoginKey = "LoginKey";

    static void ShowLog(std::string_view text);
    // Drops the references into the template.
    void Clear() { parts_ = {}; }

    void Describe(Engine::Fields& fields) override;

private:
    static constexpr size_t kStageCount = 3;

    struct Parts {
        Engine::Ref<Engine::SceneObject> Login, StartRoot, ContinueRoot, LogoUI, SelectBattle, fx_login, fx_sb_button;
        Engine::Ref<Engine::Ui::Label> Num_Version_Style1;
        Engine::Ref<Engine::Ui::Button> Set_btn, Question_btn, Back, Badge, Red_Dot, Start1, Start2, Start3;
        Engine::Ref<Engine::Ui::Toggle> pic1, pic2, pic3;
    };

    void InitUI(const std::any& uiData) override;
    void OnShow(const std::any& showParam) override;
    void BindClicks();
    void initSelectStage(const std::array<bool, kStageCount>& openStages) const;

    // From the logo to the menu; each step begins when the previous one has ended.
    void playInit() const;
    void playLogo();
    void playLaw();
    void logoIntroEnd();
    Engine::Routine delayPlayOutro();
    void logoOutroEnd();
    void playLogin() const;

    void playSelectStage();
    void playContinueStage();
    void backToLogin();
    void selectBattleOutroEnd();
    void onValueChangedListener(bool on);
    void StartStage(int stage, const Engine::Ui::Button& button) const;
    void LogIn() const;

    bool isFirstLogin = true;
    std::shared_ptr<Engine::Material> grayMaterial;
    std::optional<UILoginData> _data;
    Parts parts_;
};
