/*
 * Plays a chain of conversation rows over the paused map and gathers what the answers change. Open
 * hands an id and a callback to the UI system, and the show parameter ends up in Setup, which
 * fills the screen from one row. After that clicks drive it: NextPage turns pages and leaves a row
 * without answers, while an answer passes through optionButtonHook. Both ways meet in OnClick,
 * which adds the change to _res and calls Setup for the next row or EndChain. EndChain hides the
 * screen before it applies the changes, runs the callback and returns to the main screen.
 */
#include "ui/screens/ui_story.hpp"

#include "core/game_time_manager.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/audio/audio_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/effects/text_curve.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr int kPageSound = 410;

// One answer of a row. A caption of 0 or less means that the row has no such answer; a next of 0
// or less ends the chain.
struct Answer {
    int caption, target, value, next;
};

std::array<Answer, 3> AnswersOf(const Data::ConversationJsonData& row) {
    return {{{row.option_dialog1(), row.option_target1(), row.option_value1(), row.option_next1()},
             {row.option_dialog2(), row.option_target2(), row.option_value2(), row.option_next2()},
             {row.option_dialog3(), row.option_target3(), row.option_value3(), row.option_next3()}}};
}

}  // namespace

void UIStory::Open(int id, Delegate<> onFinish) {
    UiSystem::SwitchTo(UIConfig::UIID::UIStory, {}, InitData{id, std::move(onFinish)});
}

void UIStory::OnCreate() {
    if (_instance && _instance.Get() != this) Hide();
    _instance = this;
    _next->Clicked() += {this, &UIStory::NextPage};
    // The position in this list must match the position in _options, because optionButtonHook uses
    // one index for both. Inactive objects are searched too, since Setup switches unused answers
    // off.
    for (Ui::Animator* animator : _optionAnimatorsRoot->GetComponentsInChildren<Ui::Animator>(Search::IncludeInactive))
        _optionAnimators.emplace_back(animator);
    if (_optionAnimators.size() != _options.size())
        Log::Error("[UIStory] {} answer animators for {} answer buttons", _optionAnimators.size(), _options.size());
}

void UIStory::OnShow(const std::any& showParam) {
    VUIBehaviour::OnShow(showParam);
    // Set before the parameter is read: a missing row ends the chain within this call, and OnHide
    // would skip the unpausing if the screen did not yet count as shown.
    shown_ = true;
    GameTimeManager::Instance().AutoPause();
    UiSystem::HideAllCanvas();
    onSameShow(showParam);
}

void UIStory::onSameShow(const std::any& showParam) {
    // The pointer form of any_cast gives null for an empty or foreign parameter, and the screen
    // then keeps its content.
    if (const auto* data = std::any_cast<InitData>(&showParam)) Setup(*data);
}

void UIStory::OnHide() {
    // The screen hides itself at the end of a chain, and is then parked.
    if (!std::exchange(shown_, false)) return;
    VUIBehaviour::OnHide();
    _onFinish = {};
    _currentData = nullptr;
    ForgetAnswers();
    _res.clear();
    GameTimeManager::Instance().AutoUnpause();
    UiSystem::ShowAllCanvas();
}

void UIStory::ForgetAnswers() const {
    for (Ui::Button* option : _options) option->Clicked().Clear();
}

// Shows one row. It leaves _res alone, so the changes from earlier rows of the chain last until
// EndChain.
void UIStory::Setup(InitData data) {
    _onFinish = std::move(data.onFinish);
    ForgetAnswers();
    for (Ui::Button* option : _options) option->Object().SetActive(false);
    _currentData = DataSystem::GetData<Data::ConversationJsonData>(data.id);
    if (!_currentData) {
        Log::Warning("[UIStory] there is no conversation {}", data.id);
        // A missing row ends the chain in the normal way: changes gathered so far are applied and
        // the callback, stored above, still runs.
        return EndChain();
    }

    int index = 0;
    for (const Answer& answer : AnswersOf(*_currentData)) {
        // Counts skipped answers too, so that each answer keeps its own button: with captions 7, 0
        // and 9, buttons 0 and 2 are shown.
        const int chosen = index++;
        if (answer.caption <= 0) continue;
        Ui::Button& option = *_options[static_cast<size_t>(chosen)];
        option.Object().SetActive(true);
        _opTexts[static_cast<size_t>(chosen)]->SetText(DataSystem::GetString(answer.caption));
        // The answer is captured by value, as the array it comes from is gone when the click
        // arrives.
        option.Clicked() +=
            {this, [this, chosen, answer] { optionButtonHook(chosen, answer.target, answer.value, answer.next); }};
    }
    _info->SetText(DataSystem::GetString(_currentData->dialog()));
    // Pages count from 1. The row before may have left the label on a later page.
    _info->SetPage(1);
    _heroName->SetText(DataSystem::GetString(_currentData->name_id()));
    if (auto* curve = _heroName->Object().GetComponent<TextCurve>()) curve->UpdateCurveMesh();
    const auto hero = DataSystem::GetData<Data::HeroJsonData>(_currentData->hero_id());
    _icon->Object().SetActive(hero != nullptr);
    if (hero) UIUtility::LoadHeroSprite(_icon, hero->Icon(), SpriteType::CharIcon_StoryCube);
}

void UIStory::optionButtonHook(int optionIndex, int targetID, int value, int nextID) {
    // Dropped before the outro starts, so that further clicks during the animation cannot choose a
    // second time.
    ForgetAnswers();
    if (optionIndex < 0) return;
    const auto chosen = static_cast<size_t>(optionIndex);
    for (Ui::Animator* animator : _optionAnimators) animator->SetEnabled(false);
    // An answer without an animator moves on at once instead of waiting for an outro.
    if (chosen >= _optionAnimators.size()) return OnClick(targetID, value, nextID);
    Ui::Animator& animator = *_optionAnimators[chosen];
    animator.SetEnabled(true);
    animator.Play(Ui::Animator::Setup::Outro, Delegate<>(this, [=, this] { OnClick(targetID, value, nextID); }));
}

void UIStory::NextPage() {
    // There is no row once the screen is hidden.
    if (!_currentData) return;
    AudioSystem::PlayAudio(kPageSound);
    // With three pages, two clicks lead to page 3; the third click goes on to the next row, or
    // does nothing if the row has answers.
    if (_info->Page() < _info->PageCount()) return _info->SetPage(_info->Page() + 1);
    const bool asks =
        std::ranges::any_of(AnswersOf(*_currentData), [](const Answer& answer) { return answer.caption > 0; });
    if (!asks) OnClick(0, 0, _currentData->next_id());
}

void UIStory::OnClick(int targetID, int value, int nextID) {
    // The end of an outro can be reported after the screen was hidden, and its change must not
    // leak into the next chain.
    if (!shown_) return;
    // A new channel starts at 0, so answers worth 2 and -1 on one channel are applied as a single
    // change of 1.
    _res[targetID] += value;
    nextID > 0 ? Setup({nextID, _onFinish}) : EndChain();
}

void UIStory::EndChain() {
    // Copied because OnHide, reached through Hide, clears both members.
    const auto changes = _res;
    const Delegate<> finish = _onFinish;
    // First, because a change may end the stage, whose result must stay paused.
    Hide();
    if (const auto events = Data::Database().WorldEvents()) {
        for (const auto& [channel, change] : changes) events->EventValueChange(channel, change);
    }
    // Runs after the changes, so the callback already finds them applied.
    finish();
    UiSystem::SwitchTo(UIConfig::UIID::UIMain);
}

void UIStory::Describe(Fields& fields) {
    fields.Require("_icon", _icon);
    fields.Require("_info", _info);
    fields.Require("_heroName", _heroName);
    fields.Require("_next", _next);
    fields.Require("_option1", _options[0]);
    fields.Require("_option2", _options[1]);
    fields.Require("_option3", _options[2]);
    fields.Require("_op1Text", _opTexts[0]);
    fields.Require("_op2Text", _opTexts[1]);
    fields.Require("_op3Text", _opTexts[2]);
    fields.Require("_optionAnimatorsRoot", _optionAnimatorsRoot);
}
