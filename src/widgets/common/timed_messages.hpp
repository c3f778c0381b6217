#pragma once

#include <string_view>

#include "ui/framework/widget_animation_controller.hpp"

namespace Engine::Ui {
class Label;
}

// A line of news that goes away by itself, also while the game is paused.
class PromptMessageWidget final : public Velora::UI::WidgetAnimationController {
public:
    // The plain prompt, and the announcement.
    static Engine::Spawned<PromptMessageWidget> CreateType1(std::string_view message);
    static Engine::Spawned<PromptMessageWidget> CreateType2(std::string_view message);

    // Starts its time afresh.
    void SetText(std::string_view message);

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Routine HideLater();

    Engine::Ref<Engine::Ui::Label> messageText;
    Engine::RoutineHandle myHandle;
    float delayTime = 2;
};

// Says for a moment what went wrong with the login.
class WarningMessageWidget final : public Velora::UI::WidgetAnimationController {
public:
    static Engine::Spawned<WarningMessageWidget> Create(std::string_view message);

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Routine HideLater();

    Engine::Ref<Engine::Ui::Label> messageText;
};
