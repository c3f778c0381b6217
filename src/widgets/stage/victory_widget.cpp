/*
 * Shows the result of a stage and carries out the player's answer. Create logs the result, and
 * Setup picks the win or lose side. On a win it records the clear, grants badges for the goals
 * met, queues an effect for each new badge and saves. Show pauses the game if there is a world.
 * Either answer passes through EndStage, which hides the widget and resets the database; a replay
 * then restores the stage and saves before loading the world, while leaving loads the login scene.
 */
#include "widgets/stage/victory_widget.hpp"

#include "ai/events/world_event_action.hpp"
#include "core/game_time_manager.hpp"
#include "core/scene_manager.hpp"
#include "data/data_system.hpp"
#include "data/rows/attribute_rows.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/audio/audio_system.hpp"
#include "resources/spawn_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"
#include "world/world_controller.hpp"

using namespace Engine;
using namespace Orv;
using Orv::Data::Database;
using UIConfig::StringType;

namespace {

constexpr int kWinSound = 450, kLoseSound = 451, kNewBadgeSound = 457;
constexpr int kWonBadgeStyle = 19, kMetGoalStyle = 15, kMissedBadgeStyle = 22, kMissedGoalStyle = 0;
constexpr float kFirstBadgeSeconds = 3;
constexpr float kNextBadgeSeconds = 0.2f;

}  // namespace

Spawned<VictoryWidget> VictoryWidget::Create(int stage, const Goals& result, bool isWin, bool giveUp) {
    // Logged before the spawn, so the result counts even when no widget can be made.
    OrvAnalysis::LogWinLoseGiveUp(stage, result, isWin, giveUp);
    const auto widget = SpawnSystem::SpawnPoolUIWidget<VictoryWidget>(SpawnConfig::UIWidgetEnum::VictoryWidget);
    if (!widget) return nullptr;
    widget->Setup(stage, result, isWin);
    widget->Show();
    return widget;
}

void VictoryWidget::OnCreate() {
    // The win and lose sides have their own buttons but share handlers, subscribed here once
    // rather than at each Setup.
    for (Ui::Button* again : {m_WinAgainBtn, m_LoseAgainBtn}) again->Clicked() += {this, &VictoryWidget::OnReGame};
    for (Ui::Button* leave : {m_WinLeaveBtn, m_LoseLeaveBtn}) leave->Clicked() += {this, &VictoryWidget::OnBackToMenu};
    mActSeq = WorldEvents::ActionSequence::Create(Object());
}

void VictoryWidget::Setup(int stage, const Goals& result, bool isWin) {
    // A pooled instance may have been answered before. EndStage sets the flag and both handlers
    // test it, so one showing takes one answer.
    answered_ = false;
    // Drops badge effects still queued from an earlier showing.
    mActSeq->Reset();
    m_WinRoot->SetActive(isWin);
    m_LoseRoot->SetActive(!isWin);
    // Playing again is offered only when a world exists, the same condition under which Show
    // pauses the game.
    for (Ui::Button* again : {m_WinAgainBtn, m_LoseAgainBtn}) again->Object().SetActive(WorldController::instance());
    const auto row = DataSystem::GetData<Data::StageJsonData>(stage);
    if (!row) return Log::Warning("[VictoryWidget] there is no stage {}", stage);
    for (Ui::Label* name : {m_WinStageName, m_LoseStageName}) name->SetText(DataSystem::GetString(row->stage_string()));
    AudioSystem::PlayAudio(isWin ? kWinSound : kLoseSound);
    // A loss ends here: no clear is recorded, no badge is granted and nothing is saved.
    if (!isWin) return m_LoseAdvise->SetText(DataSystem::GetString(row->lose_string(), StringType::Text1));

    Database().AttributeManager().StageClear(stage);
    const std::array goals{&m_WinGoal_0, &m_WinGoal_1, &m_WinGoal_2};
    const std::array badges{row->win_reward(), row->subwin_reward1(), row->subwin_reward2()};
    // Queued ahead of the badge effects, so the first of them waits out these 3 seconds as well as
    // its own 0.2.
    mActSeq->AddAction(WorldEvents::WaitAction(kFirstBadgeSeconds));
    for (size_t i = 0; i < goals.size(); ++i) {
        // The index lines up four things: goal, badge, result and text column. For i = 1 these are
        // m_WinGoal_1, subwin_reward1, result[1] and the text type of value 1.
        SetUpGoal(*goals[i], badges[i], result[i],
                  DataSystem::GetString(row->win_string(), static_cast<StringType>(i)));
        if (!goals[i]->IsNew) continue;
        // The action returns false until timePass reaches 0.2, then plays the effect and returns
        // true. It captures a pointer to the member goal, because the local array is gone by the
        // time it runs.
        mActSeq->AddAction({"PlayNewAction", [goal = goals[i]](float timePass) {
                                if (timePass >= kNextBadgeSeconds) goal->PlayNew();
                                return timePass >= kNextBadgeSeconds;
                            }});
    }
    // The cleared stage and its badges outlast a game that ends before the player answers. A story stage's world is
    // not the campaign's.
    if (!WorldController::IsMysteryWorld) Database().SaveDB();
}

// Fills one goal's row and grants its badge if the goal was met. Everything that PlayNew switches
// on is switched off here, so a reused row starts without its effect.
void VictoryWidget::SetUpGoal(WinConditionDetail& goal, int badgeID, bool met, std::string_view condition) const {
    if (const auto badge = DataSystem::GetData<Data::BadgeJsonData>(badgeID)) {
        UIUtility::LoadSprite(goal.m_BadgeIcon, badge->Icon());
        goal.m_BadgeName->SetText(DataSystem::GetString(badge->NameID()));
    }
    goal.m_Condition->SetText(condition);
    goal.m_NewObj->SetActive(false);
    // HasBadge has to be asked before GetBadge grants the badge, or none would ever count as new.
    // Meeting the same goal on a later win leaves IsNew false, and Setup queues no effect.
    goal.IsNew = met && !Database().AttributeManager().HasBadge(badgeID);
    if (met) Database().AttributeManager().GetBadge(badgeID);
    goal.m_BadgeIcon->SetMaterial(met ? m_DefaultMaterial : m_GrayMaterial);
    UiSystem::ChangeTextStyle(met ? kWonBadgeStyle : kMissedBadgeStyle, goal.m_BadgeName);
    UiSystem::ChangeTextStyle(met ? kMetGoalStyle : kMissedGoalStyle, goal.m_Condition);

    // The clone is made once per goal and kept with the pooled widget, so later showings only
    // reposition it.
    if (!goal.mEffectClone) {
        // Sharing the icon's parent lets the clone take the icon's anchored position directly
        // below.
        goal.mEffectClone = Instantiate(*m_NewEffect, {.parent = goal.m_BadgeIcon->Object().Parent()});
        goal.mEffectClone->SetAsFirstSibling();
    }
    // It shines behind the icon, wherever the layout has put that.
    const Ui::Box* icon = Ui::Box::Find(goal.m_BadgeIcon->Object());
    if (Ui::Box* effect = icon ? Ui::Box::Find(*goal.mEffectClone) : nullptr) {
        effect->SetAnchoredPosition(icon->AnchoredPosition());
        // Only the depth is flattened to 0; x and y keep what the anchored position has just set.
        const Vec3 local = goal.mEffectClone->LocalPosition();
        goal.mEffectClone->SetLocalPosition({local.x, local.y, 0});
    }
    goal.mEffectClone->SetActive(false);
}

// Runs from the action sequence, and only for goals that SetUpGoal marked as new.
void VictoryWidget::WinConditionDetail::PlayNew() const {
    m_NewObj->SetActive(true);
    m_NewAnimator->Play(Ui::Animator::Setup::Intro);
    mEffectClone->SetActive(true);
    AudioSystem::PlayAudio(kNewBadgeSound);
}

void VictoryWidget::Show() {
    WidgetAnimationController::Show();
    if (WorldController::instance()) GameTimeManager::Instance().AutoPause();
}

void VictoryWidget::onHide() {
    // Tests the same condition as Show, so a widget shown without a world neither pauses nor
    // resumes the game.
    if (WorldController::instance()) GameTimeManager::Instance().AutoUnpause();
}

// Common to both answers. The flag goes up before Hide, so another click while the widget closes
// is ignored. The reset comes last and discards the current stage, so a caller that still needs
// the stage must read it beforehand.
void VictoryWidget::EndStage() {
    answered_ = true;
    Hide();
    WorldEvents::WorldEventAction::Unbind();
    Database().ResetDB();
}

void VictoryWidget::OnReGame() {
    if (answered_) return;
    OrvAnalysis::Log(OrvAnalysis::Event::Restart);
    // The stage being played, which is the one shown unless the developer panel forced another's result.
    const int stage = Database().Stage();
    // The stage number was read first because this call resets the database; SetStage then puts it
    // back, so the world that loads next is the same stage.
    EndStage();
    Database().SetStage(stage);
    // From here a crash or a plain exit goes on with this attempt, not with the empty world of the reset.
    Database().SaveDB();
    SceneManager::Instance().LoadSceneAsync(SceneKey::world);
}

void VictoryWidget::OnBackToMenu() {
    if (answered_) return;
    // Unlike a replay, no stage is set again after the reset.
    EndStage();
    SceneManager::Instance().LoadSceneAsync(SceneKey::regameLogin);
}

void VictoryWidget::WinConditionDetail::Describe(Fields& fields) {
    fields.Require("m_BadgeName", m_BadgeName);
    fields.Require("m_Condition", m_Condition);
    fields.Require("m_BadgeIcon", m_BadgeIcon);
    fields.Require("m_NewAnimator", m_NewAnimator);
    fields.Require("m_NewObj", m_NewObj);
}

void VictoryWidget::Describe(Fields& fields) {
    fields.Require("m_WinRoot", m_WinRoot);
    fields.Require("m_LoseRoot", m_LoseRoot);
    fields.Require("m_WinLeaveBtn", m_WinLeaveBtn);
    fields.Require("m_WinAgainBtn", m_WinAgainBtn);
    fields.Require("m_LoseLeaveBtn", m_LoseLeaveBtn);
    fields.Require("m_LoseAgainBtn", m_LoseAgainBtn);
    fields.Require("m_WinStageName", m_WinStageName);
    fields.Require("m_LoseStageName", m_LoseStageName);
    fields.Require("m_LoseAdvise", m_LoseAdvise);
    fields.Require("m_WinGoal_0", m_WinGoal_0);
    fields.Require("m_WinGoal_1", m_WinGoal_1);
    fields.Require("m_WinGoal_2", m_WinGoal_2);
    fields.Require("m_GrayMaterial", m_GrayMaterial);
    fields.Require("m_NewEffect", m_NewEffect);
    fields.Add("m_DefaultMaterial", m_DefaultMaterial);
}
