#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Button;
class Label;
class Slider;
}  // namespace Engine::Ui

// The start-up screen of the bundle update: a bar, a progress text, a tip, and a box with one button or two.
class BundleDownloadUI final : public Engine::Component {
public:
    using Action = std::function<void()>;

    void Init();

    // From 0 to 1. The bar eases towards it; only 0 is shown at once.
    void SetProgress(float value);
    Engine::Ui::Label& ProgressMsg() const { return *m_ProgressMsg; }
    void ShowHint();

    // A button closes the box before its action runs.
    void OpenMeg(std::string_view message, std::string_view yesCaption, std::string_view noCaption);
    void OpenYesMsg(std::string_view message, std::string_view caption, Action action);
    void OpenYesNoMsg(std::string_view message, std::string_view yesCaption, Action yes, std::string_view noCaption,
                      Action no);
    void CloseMsg();

    void Describe(Engine::Fields& fields) override;
    void OnFrame() override;

private:
    void Offer(Engine::Ui::Button& button, Action action);

    Engine::Ref<Engine::SceneObject> m_YesMsgRoot;
    Engine::Ref<Engine::Ui::Button> m_YesBtn;
    Engine::Ref<Engine::Ui::Label> m_YesBtnText;
    Engine::Ref<Engine::Ui::Button> m_NoBtn;
    Engine::Ref<Engine::Ui::Label> m_NoBtnText;
    Engine::Ref<Engine::Ui::Label> m_MsgContent;
    Engine::Ref<Engine::Ui::Label> m_TipContent;
    Engine::Ref<Engine::Ui::Label> m_ProgressMsg;
    Engine::Ref<Engine::Ui::Slider> m_ProgressBar;
    float mTargetValue = 0;
};
