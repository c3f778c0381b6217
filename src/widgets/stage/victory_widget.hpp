#pragma once

#include <array>

#include "ui/framework/widget_animation_controller.hpp"

namespace WorldEvents {
class ActionSequence;
}
namespace Engine {
class Material;
class Template;
namespace Ui {
class Animator;
class Button;
class Image;
class Label;
}  // namespace Ui
}  // namespace Engine

// The end of a stage: its goals and their badges, or advice. Showing a win is what clears the stage and awards them.
class VictoryWidget final : public Velora::UI::WidgetAnimationController {
public:
    // The main goal and the two side goals.
    using Goals = std::array<bool, 3>;

    struct WinConditionDetail {
        void Describe(Engine::Fields& fields);
        void PlayNew() const;

        Engine::Ref<Engine::Ui::Label> m_BadgeName, m_Condition;
        Engine::Ref<Engine::Ui::Image> m_BadgeIcon;
        Engine::Ref<Engine::Ui::Animator> m_NewAnimator;
        Engine::Ref<Engine::SceneObject> m_NewObj, mEffectClone;
        bool IsNew = false;
    };

    static Engine::Spawned<VictoryWidget> Create(int stage, const Goals& result, bool isWin, bool giveUp);

    void Setup(int stage, const Goals& result, bool isWin);
    void OnReGame();
    void OnBackToMenu();

    void Show() override;
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;

private:
    void onHide() override;
    void SetUpGoal(WinConditionDetail& goal, int badgeID, bool met, std::string_view condition) const;
    void EndStage();

    Engine::Ref<Engine::SceneObject> m_WinRoot, m_LoseRoot;
    Engine::Ref<Engine::Ui::Button> m_WinLeaveBtn, m_WinAgainBtn, m_LoseLeaveBtn, m_LoseAgainBtn;
    Engine::Ref<Engine::Ui::Label> m_WinStageName, m_LoseStageName, m_LoseAdvise;
    WinConditionDetail m_WinGoal_0, m_WinGoal_1, m_WinGoal_2;
    std::shared_ptr<Engine::Material> m_DefaultMaterial, m_GrayMaterial;
    std::shared_ptr<Engine::Template> m_NewEffect;
    Engine::Ref<WorldEvents::ActionSequence> mActSeq;
    // The buttons stay on the screen during the outro.
    bool answered_ = false;
};
