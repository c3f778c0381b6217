#pragma once

#include <any>
#include <string_view>

#include "ui/framework/widget_animation_controller.hpp"

namespace Engine::Ui {
class Button;
class Label;
}  // namespace Engine::Ui

// A box that waits for an answer, with one button or two. Each opening is answered at most once.
class YesMessage : public Velora::UI::WidgetAnimationController {
public:
    enum class MsgType { YesNo, Yes };
    enum class Status { None, Yes, No };

    // Gets the parameter that was given with it.
    using Callback = Engine::Delegate<const std::any&>;

    // Without `no` there is one button.
    static void ShowMessage(std::string_view content, std::string_view title, Callback yes = {}, Callback no = {});
    // For a second button that only closes the box.
    static void DoNothing(const std::any&) {}

    // Empty captions become "confirm" and "cancel".
    void Initialize(MsgType msgType, std::string_view contextText, std::string_view titleText, Callback yes,
                    std::any yesParameter, Callback no, std::any noParameter, std::string_view yesCaption = {},
                    std::string_view noCaption = {});
    void ClearCallback();

    void Describe(Engine::Fields& fields) override;

protected:
    virtual void onCompleted(Status status);
    void onHide() override { ClearCallback(); }

private:
    Engine::Ref<Engine::Ui::Button> yesBtn, noBtn;
    Engine::Ref<Engine::Ui::Label> title, context, yesContext, noContext;
    Callback yesCallback, noCallback;
    std::any yesPara, noPara;
};
