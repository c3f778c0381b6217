/*
 * Pages through a tutorial while the game is paused. The page toggles drive everything: the arrow
 * buttons and Setup only switch toggles, and the resulting change event brings one page in and
 * sends the others out. Show pauses the game and onHide resumes it.
 */
#include "widgets/stage/tutorial_widget.hpp"

#include "core/game_time_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "resources/spawn_system.hpp"

using namespace Engine;
using namespace Orv;

Spawned<TutorialWidget> TutorialWidget::Create() {
    const auto widget = SpawnSystem::SpawnPoolUIWidget<TutorialWidget>(SpawnConfig::UIWidgetEnum::TutorialWidget);
    if (!widget) return nullptr;
    widget->Setup();
    widget->Show();
    return widget;
}

void TutorialWidget::OnCreate() {
    // Button i belongs to page i, so the two lists need equal lengths. A mismatch is only logged,
    // and OnPageToggled ignores a button without a page.
    if (m_Pages.size() != m_PageBtns.size())
        Log::Error("[TutorialWidget] {} pages, but {} page buttons", m_Pages.size(), m_PageBtns.size());
    m_CloseBtn->Clicked() += {this, [this] { Hide(); }};
    for (size_t page = 0; page < m_PageBtns.size(); ++page) {
        m_PageBtns[page]->Changed() += {this, [this, page](bool on) { OnPageToggled(page, on); }};
    }
    // Paging wraps around by the number of buttons: with four, last is 3, Next on page 3 goes to 0
    // and Previous on page 0 goes to 3.
    const auto last = static_cast<int>(m_PageBtns.size()) - 1;
    m_NextBtn->Clicked() += {this, [this, last] { TogglePage(mNowPage >= last ? 0 : mNowPage + 1); }};
    m_PreBtn->Clicked() += {this, [this, last] { TogglePage(mNowPage <= 0 ? last : mNowPage - 1); }};
}

void TutorialWidget::Setup() {
    // A page that is already on would not be brought forward by its toggle.
    for (Ui::Toggle* toggle : m_PageBtns) toggle->SetOnSilently(false);
    TogglePage(0);
}

void TutorialWidget::TogglePage(int page) {
    for (size_t index = 0; index < m_PageBtns.size(); ++index)
        m_PageBtns[index]->SetOn(static_cast<int>(index) == page);
}

void TutorialWidget::OnPageToggled(size_t page, bool on) {
    // Switching off needs no work, because the page that comes on sends the others away.
    if (!on || page >= m_Pages.size()) return;
    for (size_t other = 0; other < m_Pages.size(); ++other) {
        Ui::Animator* animator = m_Pages[other];
        if (other == page) continue;
        // A page already on its way out is left alone, so quick paging does not restart its outro.
        const bool leaving = animator->IsPlaying() && animator->Current() == Ui::Animator::Setup::Outro;
        if (!leaving) animator->Play(Ui::Animator::Setup::Outro);
    }
    Ui::Animator* shown = m_Pages[page];
    // The last sibling is drawn on top, so the new page covers those still leaving.
    shown->Object().SetAsLastSibling();
    shown->Play(Ui::Animator::Setup::Intro);
    // Written here and not by the arrows, so they also continue correctly from a page picked by
    // its toggle.
    mNowPage = static_cast<int>(page);
}

void TutorialWidget::Show() {
    WidgetAnimationController::Show();
    GameTimeManager::Instance().AutoPause();
}

void TutorialWidget::onHide() {
    GameTimeManager::Instance().AutoUnpause();
}

void TutorialWidget::Describe(Fields& fields) {
    fields.Require("m_CloseBtn", m_CloseBtn);
    fields.Require("m_PreBtn", m_PreBtn);
    fields.Require("m_NextBtn", m_NextBtn);
    fields.Require("m_Pages", m_Pages);
    fields.Require("m_PageBtns", m_PageBtns);
}
