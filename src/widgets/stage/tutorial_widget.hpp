#pragma once

#include <vector>

#include "ui/framework/widget_animation_controller.hpp"

namespace Engine::Ui {
class Animator;
class Button;
class Toggle;
}  // namespace Engine::Ui

// How to play, page by page, over the paused map.
class TutorialWidget final : public Velora::UI::WidgetAnimationController {
public:
    static Engine::Spawned<TutorialWidget> Create();

    // The first page, on and in front.
    void Setup();
    // Turns on exactly that page's toggle.
    void TogglePage(int page);
    int NowPage() const { return mNowPage; }

    void Show() override;
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    void onHide() override;
    void OnPageToggled(size_t page, bool on);

    Engine::Ref<Engine::Ui::Button> m_CloseBtn, m_PreBtn, m_NextBtn;
    std::vector<Engine::Ref<Engine::Ui::Animator>> m_Pages;
    std::vector<Engine::Ref<Engine::Ui::Toggle>> m_PageBtns;
    int mNowPage = 0;
};
