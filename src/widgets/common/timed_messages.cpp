/*
 * Shows short lines of text that hide themselves after a delay. Each create call takes a pooled
 * widget, sets its text, starts a countdown routine and shows it; a null result means the pool
 * gave no widget. Since an instance can be used again during its countdown, both widgets stop the
 * old one before starting the next.
 */
#include "widgets/common/timed_messages.hpp"

#include "engine/scene/references.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;

namespace {

constexpr int kPromptSound = 414;
constexpr float kWarningSeconds = 2;

Spawned<PromptMessageWidget> CreatePrompt(UIWidgetEnum look, std::string_view message) {
    const auto prompt = SpawnSystem::SpawnPoolUIWidget<PromptMessageWidget>(look);
    if (!prompt) return nullptr;
    prompt->SetText(message);
    prompt->Show();
    return prompt;
}

}  // namespace

Spawned<PromptMessageWidget> PromptMessageWidget::CreateType1(std::string_view message) {
    return CreatePrompt(UIWidgetEnum::PromptMessageWidget, message);
}

Spawned<PromptMessageWidget> PromptMessageWidget::CreateType2(std::string_view message) {
    return CreatePrompt(UIWidgetEnum::AnnouncementMessageWidget, message);
}

void PromptMessageWidget::SetText(std::string_view message) {
    // Left running, the old countdown would hide the new text too early: with a delay of 2
    // seconds, a text set after 1.5 would go after another 0.5.
    myHandle.Stop();
    messageText->SetText(message);
    myHandle = StartRoutine(HideLater(), Segment::Slow);
    AudioSystem::PlayAudio(kPromptSound);
}

Routine PromptMessageWidget::HideLater() {
    co_await Seconds(delayTime);
    Hide();
}

void PromptMessageWidget::Describe(Fields& fields) {
    fields.Require("messageText", messageText);
    fields.Add("delayTime", delayTime);
}

Spawned<WarningMessageWidget> WarningMessageWidget::Create(std::string_view message) {
    const auto warning = SpawnSystem::SpawnPoolUIWidget<WarningMessageWidget>(UIWidgetEnum::WarningMessageWidget);
    if (!warning) return nullptr;
    warning->messageText->SetText(message);
    // The instance may still be counting down for the previous warning.
    warning->StopRoutines();
    // No handle is kept here, unlike in the prompt, so stopping goes by widget and not by single
    // routine.
    warning->StartRoutine(warning->HideLater());
    warning->Show();
    return warning;
}

Routine WarningMessageWidget::HideLater() {
    co_await Seconds(kWarningSeconds);
    Hide();
}

void WarningMessageWidget::Describe(Fields& fields) {
    fields.Require("messageText", messageText);
}
