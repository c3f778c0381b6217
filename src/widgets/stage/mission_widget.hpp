#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Animator;
class Button;
class Graphic;
class Label;
}  // namespace Engine::Ui

// One line of the mission list: a goal and whether it is met.
class MissionCard final : public Engine::Component {
public:
    enum class emCardType { MainGoal, MinorGoal_1, MinorGoal_2, Failed };

    void Setup(emCardType type, std::string_view content);
    void Check(bool met);

    emCardType CardType = emCardType::MainGoal;

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Label> m_Title, m_Content;
    Engine::Ref<Engine::SceneObject> m_CheckMark;
    std::vector<Engine::Ref<Engine::Ui::Graphic>> m_GraphicItem;
};

// The stage's goals on the main screen, folded in or out, ticked as they are met.
class MissionWidget final : public Engine::Component {
public:
    // Ticks the cards from the stage's goals, when there is a list.
    static void Refresh();
    static MissionWidget* Instance() { return instance_; }
    // Whether the list is out; kept for the next world scene.
    static bool LastOpen() { return lastOpen; }

    // Dropped while the list folds in or out.
    void ToggleMissionList(bool on);
    const std::vector<Engine::Ref<MissionCard>>& Cards() const { return m_CardList; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;

private:
    bool Folding() const;

    static inline Engine::Ref<MissionWidget> instance_;
    static inline bool lastOpen = true;

    Engine::Ref<Engine::Ui::Button> m_OpenBtn, m_CloseBtn;
    Engine::Ref<Engine::SceneObject> m_RootRect;
    Engine::Ref<Engine::Ui::Animator> rootAnimator_;
    std::vector<Engine::Ref<MissionCard>> m_CardList;
};
