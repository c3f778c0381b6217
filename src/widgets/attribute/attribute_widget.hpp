#pragma once

#include <string_view>
#include <vector>

#include "core/message.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "ui/framework/widget_animation_controller.hpp"

namespace Engine::Ui {
class Animator;
class Box;
class Button;
class Image;
class Label;
class RecycledList;
}  // namespace Engine::Ui

// One line of the bonus list: what the bonus is, and how much.
class AttributeCard final : public Engine::Component {
public:
    void Setup(std::string_view name, std::string_view effect) const;

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Label> m_BuffName, m_BuffEffect;
};

// The folding list of the realm's bonuses on the main screen, one line for each kind, as the server sums them.
class AttributeWidget final : public Engine::Component {
public:
    using BuffInfo = GameServerAttribute::GameAttribute::BuffInfo;

    static constexpr float kLineHeight = 35;

    void Show(bool open);
    void Refresh();
    void ProvideData(Engine::SceneObject& cell, int index);

    static bool IsOpen() { return mLastOpen; }
    const std::vector<BuffInfo>& Shown() const { return mTempInfo; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override;

private:
    void OnPlayerBuffer(const Orv::IMessage& message);

    Engine::Ref<Engine::Ui::Button> m_OpenBtn;
    Engine::Ref<Engine::Ui::Image> m_OpenImage;
    Engine::Ref<Engine::SceneObject> m_Root;
    Engine::Ref<Engine::Ui::RecycledList> m_ScrollRoot;
    Engine::Ref<Engine::Ui::Box> m_ViewRect;
    // Says, in place of the lines, that there is no bonus yet.
    Engine::Ref<Engine::SceneObject> m_EmptyRoot;
    std::vector<BuffInfo> mTempInfo;
    std::vector<Engine::Ref<Engine::Ui::Animator>> mCellAnimator;
    Engine::Ref<Engine::Ui::Animator> mRootAnimator;

    // Kept from one world to the next.
    static inline bool mLastOpen = false;
    static constexpr int mMaxDisplay = 9;
};

// A short banner over the world, such as the news that a castle has been taken.
class OccupyMsgWidget final : public Velora::UI::WidgetAnimationController {
public:
    static Engine::Spawned<OccupyMsgWidget> Create(std::string_view msg, float duration);

    // An empty text keeps the one shown; the time starts afresh.
    void Setup(std::string_view msg, float duration);
    void InvokeHide();

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Label> _info;
};
