/*
 * Shows the progress of the bundle update, changing tips and a message box. Init comes first: it
 * places the screen, resets it and starts the timer for the tips. SetProgress only stores a
 * target, which OnFrame approaches. Both kinds of box share OpenMeg for texts and closing, then
 * add their own actions through Offer.
 */
#include "ui/startup/bundle_download_ui.hpp"

#include "data/data_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/label.hpp"
#include "ui/ui_system.hpp"

using namespace Engine;

namespace {

constexpr float kTipSeconds = 10;
// Of the way that is left, in each frame.
constexpr float kBarCatchUp = 0.2f;

}  // namespace

void BundleDownloadUI::Init() {
    Orv::UiSystem::SetUIParent(Object(), Scenes::Find("Common"));
    Ui::Box::Of(Object()).Stretch();
    SetProgress(0);
    m_ProgressMsg->SetText("");
    CloseMsg();
    ShowHint();
    // Keeps a repeated Init from leaving two tip timers running.
    CancelCalls();
    CallEvery("ShowHint", kTipSeconds, kTipSeconds, [this] { ShowHint(); });
}

void BundleDownloadUI::SetProgress(float value) {
    // Without this the bar would glide backwards on a restart. The target is still stored, or
    // OnFrame would pull the bar up again.
    if (value == 0) m_ProgressBar->SetValue(0);
    mTargetValue = value;
}

void BundleDownloadUI::OnFrame() {
    // From 0 towards 1 the bar shows 0.2, 0.36, then 0.488. The step is taken per frame, so the
    // speed follows the frame rate.
    m_ProgressBar->SetValue(m_ProgressBar->Value() + (mTargetValue - m_ProgressBar->Value()) * kBarCatchUp);
}

void BundleDownloadUI::ShowHint() {
    m_TipContent->SetText(Orv::DataSystem::GetRandTips());
}

void BundleDownloadUI::OpenMeg(std::string_view message, std::string_view yesCaption, std::string_view noCaption) {
    m_YesMsgRoot->SetActive(true);
    m_MsgContent->SetText(message);
    m_YesBtnText->SetText(yesCaption);
    m_NoBtnText->SetText(noCaption);
    for (Ui::Button* button : {m_YesBtn, m_NoBtn}) {
        // Removes the actions of the previous message, which would otherwise run again with the
        // new one.
        button->Clicked().Clear();
        button->Clicked() += {this, &BundleDownloadUI::CloseMsg};
    }
}

void BundleDownloadUI::OpenYesMsg(std::string_view message, std::string_view caption, Action action) {
    OpenMeg(message, caption, "");
    Offer(*m_YesBtn, std::move(action));
    // Offer shows this button again when the next box has two.
    m_NoBtn->Object().SetActive(false);
}

void BundleDownloadUI::OpenYesNoMsg(std::string_view message, std::string_view yesCaption, Action yes,
                                    std::string_view noCaption, Action no) {
    OpenMeg(message, yesCaption, noCaption);
    Offer(*m_YesBtn, std::move(yes));
    Offer(*m_NoBtn, std::move(no));
}

void BundleDownloadUI::Offer(Ui::Button& button, Action action) {
    button.Object().SetActive(true);
    // With an empty action the button merely closes the box.
    if (action) button.Clicked() += {this, std::move(action)};
}

void BundleDownloadUI::CloseMsg() {
    m_YesMsgRoot->SetActive(false);
}

void BundleDownloadUI::Describe(Fields& fields) {
    fields.Require("m_YesMsgRoot", m_YesMsgRoot);
    fields.Require("m_YesBtn", m_YesBtn);
    fields.Require("m_YesBtnText", m_YesBtnText);
    fields.Require("m_NoBtn", m_NoBtn);
    fields.Require("m_NoBtnText", m_NoBtnText);
    fields.Require("m_MsgContent", m_MsgContent);
    fields.Require("m_TipContent", m_TipContent);
    fields.Require("m_ProgressMsg", m_ProgressMsg);
    fields.Require("m_ProgressBar", m_ProgressBar);
}
