/*
 * Runs the settings window and the terms window, both taken from the widget pool. A settings
 * instance wires its controls once, then brings its toggles in line with the current audio and fog
 * state at each opening; the toggles push changes straight to AudioSystem and DataSystem. Opening
 * pauses the game and hiding releases that pause, so Show and onHide must stay a pair. Giving up
 * goes through a yes/no box to the victory window.
 */
#include "widgets/common/setting_widget.hpp"

#include "core/game_time_manager.hpp"
#include "data/data_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "ui/tween/press_feedback.hpp"
#include "widgets/common/yes_message.hpp"
#include "widgets/stage/victory_widget.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;

namespace {

constexpr int kGiveUpTitle = 700018;
constexpr int kGiveUpQuestion = 700019;

// The one fog switch drives all four settings, while initialize reads only the fog state back, so
// they have to change together.
void SetWorldDetail(bool on) {
    DataSystem::SetFog(on);
    DataSystem::SetVegetation(on);
    DataSystem::SetRealTimeCalcChunk(on);
    DataSystem::SetEnvobj(on);
}

// Caption and setting change in the same handler. `apply` is a plain function pointer, so a lambda
// passed here cannot capture anything.
void WireSwitch(TweenToggle& toggle, Ui::Label* text, void (*apply)(bool)) {
    toggle.Changed() += {text, [text, apply](bool on) {
                             text->SetText(on ? SettingWidget::onString : SettingWidget::offString);
                             apply(on);
                         }};
}

}  // namespace

void SettingWidget::Show(bool inGameOpen) {
    const auto widget = SpawnSystem::SpawnPoolUIWidget<SettingWidget>(UIWidgetEnum::SettingWidget);
    if (!widget) return;
    widget->initialize(inGameOpen);
    widget->Show();
}

void SettingWidget::Show() {
    WidgetAnimationController::Show();
    GameTimeManager::Instance().AutoPause();
}

void SettingWidget::onHide() {
    GameTimeManager::Instance().AutoUnpause();
}

void SettingWidget::initialize(bool inGameOpen) {
    // std::exchange returns the old flag, so the listeners are added at the first opening only. A
    // reused instance would otherwise answer one tap several times.
    if (!std::exchange(isInitialize, true)) WireControls();
    // A world that is never saved, as the story stage's, has no campaign to give up.
    if (regamePage) regamePage->SetActive(inGameOpen && !Data::Database().SavesNothing());
    if (fogPage) fogPage->SetActive(inGameOpen);
    bgmToggle->SetOn(AudioSystem::IsOnBGM());
    sfxToggle->SetOn(AudioSystem::IsOnSFX());
    // The cheat flag is the inverse of the toggle: cheat on means fog off.
    if (inGameOpen) fogToggle->SetOn(!DataSystem::FogCheat());
}

void SettingWidget::WireControls() {
    closeBtn->Clicked() += {this, &SettingWidget::Hide};
    // Opened from here the terms are only for reading: no callback and no box to tick.
    lawBtn->Clicked() += {this, [] { LawWidget::Show({}, false); }};
    regameBtn->Clicked() += {this, &SettingWidget::AskToGiveUp};
    WireSwitch(*bgmToggle, bgmText, [](bool on) { AudioSystem::SetVolByBGM(on ? 1 : 0); });
    WireSwitch(*sfxToggle, sfxText, [](bool on) { AudioSystem::SetVolBySFX(on ? 1 : 0); });
    WireSwitch(*fogToggle, fogText, SetWorldDetail);
}

void SettingWidget::AskToGiveUp() {
    YesMessage::ShowMessage(DataSystem::GetString(kGiveUpQuestion), DataSystem::GetString(kGiveUpTitle),
                            {this, &SettingWidget::regameYesClick}, {this, &SettingWidget::regameNoClick});
}

void SettingWidget::regameYesClick(const std::any&) {
    // Hiding comes first, so the pause is released even if there are no world events to end.
    Hide();
    const auto events = Data::Database().WorldEvents();
    if (!events) return;
    VictoryWidget::Create(events->Stage(), {false, events->WinState()[1], events->WinState()[2]}, false, true);
}

void SettingWidget::Describe(Fields& fields) {
    fields.Add("regamePage", regamePage);
    fields.Add("fogPage", fogPage);
    fields.Require("bgmToggle", bgmToggle);
    fields.Require("sfxToggle", sfxToggle);
    fields.Require("fogToggle", fogToggle);
    fields.Require("bgmText", bgmText);
    fields.Require("sfxText", sfxText);
    fields.Require("fogText", fogText);
    fields.Require("lawBtn", lawBtn);
    fields.Require("regameBtn", regameBtn);
    fields.Require("closeBtn", closeBtn);
}

void LawWidget::Show(Delegate<> callback, bool isFirstOpen) {
    const auto widget = SpawnSystem::SpawnPoolUIWidget<LawWidget>(UIWidgetEnum::LawWidget);
    if (widget) widget->initialize(std::move(callback), isFirstOpen);
}

void LawWidget::initialize(Delegate<> onConfirmed, bool firstOpen) {
    // The instance is reused, so old listeners go before the new one is added, and an earlier tick
    // does not count as agreement now.
    comfirmBtn->Clicked().Clear();
    comfirmBtn->Clicked() += {this, &LawWidget::comfirmClick};
    checkToggle->SetOn(false);
    checkToggle->Object().SetActive(firstOpen);
    callback = std::move(onConfirmed);
    isFirstOpen = firstOpen;
}

void LawWidget::comfirmClick() {
    if (isFirstOpen && !checkToggle->IsOn()) return;
    // The callback leaves the member before it runs, so a second tap cannot run it again.
    std::exchange(callback, {})();
    Hide();
}

void LawWidget::Describe(Fields& fields) {
    fields.Require("comfirmBtn", comfirmBtn);
    fields.Require("checkToggle", checkToggle);
}
