#pragma once

#include <any>
#include <string_view>

#include "ui/framework/widget_animation_controller.hpp"

class TweenToggle;

namespace Engine::Ui {
class Button;
class Label;
class Toggle;
}  // namespace Engine::Ui

// The settings window. The match stands still while it is open.
class SettingWidget final : public Velora::UI::WidgetAnimationController {
public:
    static constexpr std::string_view MESSAGE_TOGGLE_CHUNK = "MESSAGE_TOGGLE_CHUNK";
    static constexpr std::string_view onString = "On";
    static constexpr std::string_view offString = "Off";

    // In a match it also offers the world detail and giving up.
    static void Show(bool inGameOpen);
    void Show() override;

    void Describe(Engine::Fields& fields) override;

protected:
    void onHide() override;

private:
    void initialize(bool inGameOpen);
    void WireControls();
    void AskToGiveUp();
    void regameYesClick(const std::any& data);
    void regameNoClick(const std::any&) {}

    Engine::Ref<Engine::SceneObject> regamePage, fogPage;
    Engine::Ref<TweenToggle> bgmToggle, sfxToggle, fogToggle;
    Engine::Ref<Engine::Ui::Label> bgmText, sfxText, fogText;
    Engine::Ref<Engine::Ui::Button> lawBtn, regameBtn, closeBtn;
    bool isInitialize = false;
};

// The terms. At their first opening the player must agree before going on.
class LawWidget final : public Velora::UI::WidgetAnimationController {
public:
    using WidgetAnimationController::Show;
    static void Show(Engine::Delegate<> callback, bool isFirstOpen);

    void Describe(Engine::Fields& fields) override;

private:
    void initialize(Engine::Delegate<> onConfirmed, bool firstOpen);
    void comfirmClick();

    Engine::Ref<Engine::Ui::Button> comfirmBtn;
    Engine::Ref<Engine::Ui::Toggle> checkToggle;
    Engine::Delegate<> callback;
    bool isFirstOpen = false;
};
