#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace Engine {
class Template;
namespace Ui {
class Box;
class Button;
class Label;
class RecycledList;
class TextField;
class Toggle;
}  // namespace Ui
}  // namespace Engine

namespace Orv {

// One command of the event test panel: a title, up to three integer inputs and a button.
class EventTestUnit final : public Engine::Component {
public:
    using Command = std::function<void(const std::vector<int>&)>;

    void Describe(Engine::Fields& fields) override;

    // Only the title and the flag, and no command.
    void Setup(std::string title, bool inGameCheat);
    // With `arguments` inputs, from 0 to 3; it runs only when all of them read as integers.
    void Setup(std::string title, int arguments, Command command, bool inGameCheat);

    void Execute();

private:
    Engine::Ref<Engine::Ui::Label> m_Title;
    Engine::Ref<Engine::Ui::TextField> m_InputField_1, m_InputField_2, m_InputField_3;
    Engine::Ref<Engine::Ui::Button> m_ExecuteBtn;
    bool mIsInGameCheat = false;
    int arguments_ = 0;
    Command command_;
};

// One channel in the event list.
class EventTestReviewer final : public Engine::Component {
public:
    struct EventInfo {
        int EventID = 0;
        int EventValue = 0;
    };

    void Describe(Engine::Fields& fields) override;
    void SetInfo(const EventInfo& info);

private:
    Engine::Ref<Engine::Ui::Label> m_ID, m_Value;
};

// A developer panel for campaign stages: the live channels with their values, the five result flags and nine
// commands. Its texts are developers' and are not translated.
class EventTestWidget final : public Engine::Component {
public:
    using EventInfo = EventTestReviewer::EventInfo;

    // The panel's width that stays in view when it is slid out.
    static constexpr float kStrip = 50;

    static EventTestWidget* Instance() { return mInstance; }
    // By the event core after every change of a channel; nothing while there is no panel.
    static void RefreshEventInfo();

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnDispose() override;

    void Init();
    void SizeBig();
    void SizeSmall();
    void OnSizeChange();
    void ListShow();
    void ListHide();
    void OnEventListShow();
    void RefreshDisplay();
    void OnEventDisplayReset();
    void OnExit();
    void ProvideData(Engine::SceneObject& cell, int index);

    const std::vector<EventInfo>& Displayed() const { return mEventDisplayList; }
    bool ListShown() const;

private:
    void BuildCommands();
    void AddCommand(std::string title, int arguments, EventTestUnit::Command command, bool inGame);
    void Refresh();

    static inline EventTestWidget* mInstance = nullptr;

    std::shared_ptr<Engine::Template> m_TestCmdTemplate;
    Engine::Ref<Engine::SceneObject> m_TestCmdRoot;
    Engine::Ref<Engine::Ui::RecycledList> m_EventReviewContainer;
    Engine::Ref<Engine::Ui::Box> m_EventRectRoot;
    Engine::Ref<Engine::Ui::Button> m_SizeBtn, m_EventListBtn, m_FocusBtn, m_ClearFocusEvent, m_ExitBtn;
    Engine::Ref<Engine::Ui::TextField> m_FocusEvent;
    Engine::Ref<Engine::Ui::Toggle> m_ShowValueZero;
    std::vector<Engine::Ref<Engine::SceneObject>> m_WinLoseCondition;
    Engine::Ref<Engine::Ui::Box> mRect;
    std::vector<EventInfo> mEventInfoList, mEventDisplayList;
};

}  // namespace Orv
