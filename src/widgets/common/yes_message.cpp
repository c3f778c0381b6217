/*
 * Fills a pooled question box, shows it and hands the answer to the matching callback. Initialize
 * rewrites texts, callbacks, parameters and button listeners at each opening, so nothing of the
 * previous question stays in a reused instance. A tap goes through onCompleted, which clears the
 * callbacks, hides the box and then calls the chosen one.
 */
#include "widgets/common/yes_message.hpp"

#include "data/string_config.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"

using namespace Orv;

void YesMessage::ShowMessage(std::string_view content, std::string_view title, Callback yes, Callback no) {
    const auto box = SpawnSystem::SpawnPoolUIWidget<YesMessage>(SpawnConfig::UIWidgetEnum::YesMessage);
    // Both parameters go in empty, so callbacks given here receive a std::any without a value.
    if (box) box->Initialize(no ? MsgType::YesNo : MsgType::Yes, content, title, yes, {}, no, {});
}

void YesMessage::Initialize(MsgType msgType, std::string_view contextText, std::string_view titleText, Callback yes,
                            std::any yesParameter, Callback no, std::any noParameter, std::string_view yesCaption,
                            std::string_view noCaption) {
    title->SetText(titleText);
    context->SetText(contextText);
    yesContext->SetText(yesCaption.empty() ? StringConfig::ConfirmMsgString() : yesCaption);
    noContext->SetText(noCaption.empty() ? StringConfig::CancelMsgString() : noCaption);
    yesCallback = std::move(yes);
    noCallback = std::move(no);
    yesPara = std::move(yesParameter);
    noPara = std::move(noParameter);

    // A hidden button is cleared too, so a listener from an earlier question with two buttons does
    // not linger on it.
    const auto offer = [this](Engine::Ui::Button& button, bool shown, Status answer) {
        button.Object().SetActive(shown);
        button.Clicked().Clear();
        if (shown) button.Clicked() += {this, [this, answer] { onCompleted(answer); }};
    };
    offer(*yesBtn, true, Status::Yes);
    offer(*noBtn, msgType == MsgType::YesNo, Status::No);
    Show();
}

void YesMessage::onCompleted(Status status) {
    // The answer may open this very box again, so it comes last.
    const Callback callback = status == Status::Yes ? yesCallback : noCallback;
    const std::any parameter = status == Status::Yes ? yesPara : noPara;
    // Cleared before hiding, so another tap finds no callback left. The local copies above keep
    // the answer alive.
    ClearCallback();
    Hide();
    if (status != Status::None) callback(parameter);
}

// The parameters stay until the next Initialize overwrites them.
void YesMessage::ClearCallback() {
    yesCallback = {};
    noCallback = {};
}

void YesMessage::Describe(Engine::Fields& fields) {
    fields.Require("yesBtn", yesBtn);
    fields.Require("noBtn", noBtn);
    fields.Require("title", title);
    fields.Require("context", context);
    fields.Require("yesContext", yesContext);
    fields.Require("noContext", noContext);
}
