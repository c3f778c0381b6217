/*
 * Lists a stage's goals on cards and ticks those that are met. OnStart looks up the stage row,
 * gives each of the first three cards its type and text, hooks the buttons, applies the remembered
 * open state and then refreshes the ticks. The static Refresh reaches the live panel through
 * instance_ and reads the win and lose flags from the database. Opening and folding go through
 * ToggleMissionList, which plays the animation and switches the root on or off.
 */
#include "widgets/stage/mission_widget.hpp"

#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/label.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"

using namespace Engine;
using namespace Orv;
using UIConfig::StringType;

namespace {

constexpr int kMainGoalTitle = 300023, kMinorGoalTitle = 300024, kFailedTitle = 300025;

// The main goal, the two side goals, then the two ways to lose.
std::array<bool, 5> StageFlags(const WorldEvents::WorldEvent& stage) {
    // The order must match MissionCard::emCardType, since Refresh uses the card's type as the
    // index: MinorGoal_2 is 2 and reads win[2], Failed is 3 and reads lose[0].
    const std::array<bool, 3>& win = stage.WinState();
    const std::array<bool, 2>& lose = stage.LoseState();
    return {win[0], win[1], win[2], lose[0], lose[1]};
}

}  // namespace

void MissionCard::Setup(emCardType type, std::string_view content) {
    CardType = type;
    // Both minor goals share the last title.
    const int title = type == emCardType::MainGoal ? kMainGoalTitle
                      : type == emCardType::Failed ? kFailedTitle
                                                   : kMinorGoalTitle;
    m_Title->SetText(DataSystem::GetString(title));
    m_Content->SetText(content);
    for (Ui::Graphic* graphic : m_GraphicItem) {
        if (graphic) graphic->SetAlpha(1);
    }
}

void MissionCard::Check(bool met) {
    m_CheckMark->SetActive(met);
}

void MissionCard::Describe(Fields& fields) {
    fields.Require("m_Title", m_Title);
    fields.Require("m_Content", m_Content);
    fields.Require("m_CheckMark", m_CheckMark);
    fields.Add("m_GraphicItem", m_GraphicItem);
}

void MissionWidget::Refresh() {
    const auto stage = Data::Database().WorldEvents();
    if (!instance_ || !stage) return;
    const std::array<bool, 5> flags = StageFlags(*stage);
    for (MissionCard* card : instance_->m_CardList) {
        if (card) card->Check(flags[static_cast<size_t>(card->CardType)]);
    }
}

void MissionWidget::OnCreate() {
    instance_ = this;
    rootAnimator_ = m_RootRect->GetComponent<Ui::Animator>();
}

void MissionWidget::OnDispose() {
    // Another panel may have registered itself in OnCreate before this one is disposed; the test
    // keeps that newer registration.
    if (instance_.Get() == this) instance_ = nullptr;
}

void MissionWidget::OnStart() {
    const auto stage = Data::Database().WorldEvents();
    const auto row = stage ? DataSystem::GetData<Data::StageJsonData>(stage->Stage()) : nullptr;
    // A world without a stage has no goals: the panel stays out of sight rather than list blank ones.
    if (!row) {
        Log::Warning("[MissionWidget] there is no stage to show the goals of");
        Object().SetActive(false);
        return;
    }
    // Setup fixes each card's type, so it has to run before the Refresh at the end. With fewer
    // than three cards, no card is filled.
    if (m_CardList.size() >= 3) {
        using Type = MissionCard::emCardType;
        const int goals = row->win_string();
        m_CardList[0]->Setup(Type::MainGoal, DataSystem::GetString(goals, StringType::Words));
        m_CardList[1]->Setup(Type::MinorGoal_1, DataSystem::GetString(goals, StringType::Text1));
        m_CardList[2]->Setup(Type::MinorGoal_2, DataSystem::GetString(goals, StringType::Text2));
    }
    m_OpenBtn->Clicked() += {this, [this] { ToggleMissionList(!lastOpen); }};
    m_CloseBtn->Clicked() += {this, [this] { ToggleMissionList(false); }};
    ToggleMissionList(lastOpen);
    Refresh();
}

bool MissionWidget::Folding() const {
    // A looping animation does not count as folding, so a list at rest can still be toggled.
    return rootAnimator_ && rootAnimator_->IsPlaying() && rootAnimator_->Current() != Ui::Animator::Setup::Loop;
}

void MissionWidget::ToggleMissionList(bool on) {
    // Returning before lastOpen is written keeps it in step with the panel: a dropped click does
    // not flip what the open button asks for next.
    if (Folding()) return;
    lastOpen = on;
    if (on) {
        // The animator sits on this root, which a finished outro has switched off, so it is
        // activated before the intro plays.
        m_RootRect->SetActive(true);
        if (rootAnimator_) rootAnimator_->Play(Ui::Animator::Setup::Intro);
    } else if (!rootAnimator_ || !m_RootRect->ActiveInHierarchy()) {
        // With no animator, or with the root already out of sight, there is no outro to wait for.
        m_RootRect->SetActive(false);
    } else {
        // The root stays active until the outro ends. The callback holds its own reference to the
        // root and tests it, without relying on the widget.
        rootAnimator_->Play(Ui::Animator::Setup::Outro, [root = m_RootRect] {
            if (root) root->SetActive(false);
        });
    }
}

void MissionWidget::Describe(Fields& fields) {
    fields.Require("m_OpenBtn", m_OpenBtn);
    fields.Require("m_CloseBtn", m_CloseBtn);
    fields.Require("m_RootRect", m_RootRect);
    fields.Require("m_CardList", m_CardList);
}
