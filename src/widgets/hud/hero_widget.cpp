/*
 * Drives the banner of an army, which has a full and a lite layout, a portrait, gauges, a leader
 * badge and a march timer. Setup picks the colours and the gauge group by whose army it is, and
 * SwitchMode then fills one layout and swaps the two, at once or after a closing animation. The
 * delayed and repeating work runs under named calls, and whether such a call is pending is itself
 * part of the state. Placement adds a lift and a lean to the base position. Deactivation and
 * hiding reset what the banner's next use must not inherit.
 */
#include "widgets/hud/hero_widget.hpp"

#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/label.hpp"
#include "engine/ui/graphics/line.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_system.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/hud/army_gauges.hpp"
#include "world/objects/world_object_data.hpp"
#include "world/player_manager.hpp"

using namespace Engine;
using namespace Orv;
using Motion = Ui::Animator::Setup;

namespace {

constexpr std::string_view kTimerCall = "UpdateTimer";
constexpr std::string_view kToLiteCall = "InvokeDisactiveFullMode";
// This call and the one that ends the change to the lite layout have separate names, so ShowFull
// can cancel the latter and leave a planned Hide alone.
constexpr std::string_view kCloseCall = "Hide";
constexpr float kToLiteSeconds = 0.5f;
constexpr float kCloseSeconds = 1;

constexpr int kEnemyStyle = 8, kPlayerStyle = 9, kFriendStyle = 10;

Data::RowPtr<Data::HeroJsonData> FirstHero(const WorldObjectData& army) {
    // An army may have no heroes, and heros(0) would then be out of range. Callers get null both
    // for that and for an unknown hero.
    return army.unit()->heros().empty() ? nullptr : DataSystem::GetData<Data::HeroJsonData>(army.unit()->heros(0));
}

// Which of the two team slots this leader holds, after taking a free one if need be.
std::optional<size_t> ClaimLeaderSlot(int uid) {
    const std::array slots{&Data::Database().TeamALeaderUID, &Data::Database().TeamBLeaderUID};
    // The first pass looks for a slot that the leader already holds, the second for a free one,
    // marked 0. In a single pass with slots 0 and 42, leader 42 would take the first slot and then
    // hold both.
    for (const int holder : {uid, 0}) {
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            if (*slots[slot] != holder) continue;
            *slots[slot] = uid;
            return slot;
        }
    }
    return std::nullopt;
}

}  // namespace

Spawned<HeroWidget> HeroWidget::Create(WorldObjectData& object) {
    return ShowOver<HeroWidget>(object, SpawnConfig::UIWidgetEnum::HeroWidget);
}

void HeroWidget::Setup(WorldObjectData& object) {
    WorldHudWidget::Setup(object);
    ShowPortrait(object);

    const Data::PlayerManager& player = DataSystem::PlayerManager();
    const bool own = object.Owner() == player.OrvID();
    const bool allied = object.TeamID() == player.TeamID();
    // Ownership is tested first, because the player's own army is in the player's team as well.
    SetWidgetType(own ? WidgetType::player : allied ? WidgetType::friend_ : WidgetType::enemy);
    for (Ui::Label* text : {liteMode.playerName.Get(), fullMode.playerName.Get(), fullMode.soldierCount.Get()}) {
        UiSystem::ChangeTextStyle(own ? kPlayerStyle : allied ? kFriendStyle : kEnemyStyle, text);
    }
}

void HeroWidget::ShowPortrait(const WorldObjectData& army) {
    // An army is set up again on every change of its state, mostly with the hero that it had: the picture that is still
    // up needs no second look-up.
    const bool same = !army.unit()->heros().empty() && portraitHero_ == army.unit()->heros(0) && portrait_ &&
                      fullMode.heroIcon && fullMode.heroIcon->GetSprite() == portrait_;
    if (same) return;
    // Forgotten before the look-up, so that a failed one leaves nothing for the next call to take
    // as still valid.
    portraitHero_.reset();
    portrait_ = nullptr;
    if (const auto hero = FirstHero(army)) {
        UIUtility::LoadHeroSprite(fullMode.heroIcon, hero->Icon(), SpriteType::CharIcon_SwordFlag);
        if (!fullMode.heroIcon) return;
        portraitHero_ = army.unit()->heros(0);
        portrait_ = fullMode.heroIcon->GetSprite();
    } else {
        fullMode.heroIcon->SetSprite(nullptr);
    }
}

void HeroWidget::SetWidgetType(WidgetType type) {
    _widgetType = type;
    for (size_t i = 0; i < _groups.size(); ++i) {
        // Widget types count from 1 and groups from 0, so type 1 shows group 0. If no group fits,
        // all are hidden and _currentGroup stays as it was.
        const bool chosen = i + 1 == static_cast<size_t>(type);
        _groups[i]->root->SetActive(chosen);
        if (chosen) _currentGroup = _groups[i];
    }
}

// ---- The two layouts

void HeroWidget::SwitchMode(bool isFullMode, bool playInOutAnim) {
    if (!worldObjectData) return;
    const bool animate = playInOutAnim && _uiAnimator;
    isFullMode ? ShowFull(*worldObjectData, animate) : ShowLite(*worldObjectData, animate);
    // Comes after the layout is filled and serves both layouts, so a later switch finds the badge
    // in place.
    if (worldObjectData->IsLeader()) ShowLeaderBadge(worldObjectData->UID());
}

void HeroWidget::ShowFull(const WorldObjectData& army, bool animate) {
    fullMode.root->SetActive(true);
    liteMode.root->SetActive(false);
    // The exchange returns the previous mode, so the reset and the opening animation run on a real
    // change from lite to full and not on every refresh.
    if (std::exchange(_isLiteMode, false)) {
        SetGroupOffset({});
        ResetLine();
        // A change to lite may still be waiting for its half second; left alone, it would hide the
        // full layout that was just shown.
        CancelCall(kToLiteCall);
        if (animate) _uiAnimator->Play(Motion::Intro);
    }
    ShowPortrait(army);
    fullMode.nameInfoRoot->SetActive(true);
    fullMode.playerName->SetText(DataSystem::GetString(army.OwnerNameID()));
    fullMode.LeaderIcon->Object().SetActive(army.IsLeader());
    // Has to follow the activation of the root, since UpdateInfo returns early while the full
    // layout is off.
    UpdateInfo(*army.unit());
}

void HeroWidget::ShowLite(const WorldObjectData& army, bool animate) {
    const bool wasLite = std::exchange(_isLiteMode, true);
    // While the closing animation runs, further calls leave the swap to the pending one. Without
    // this test a refresh in that half second would find the mode already lite and cut the
    // animation short.
    if (!IsCallPending(kToLiteCall)) {
        if (wasLite) {
            InvokeDisactiveFullMode();
        } else if (animate) {
            _uiAnimator->Play(Motion::Outro);
            CallAfter(kToLiteCall, kToLiteSeconds, [this] { InvokeDisactiveFullMode(); });
        }
    }
    // Other unit types get the swap of layouts, but their lite texts and icons are left as they
    // are.
    if (!IsTroop(army.UnitType())) return;
    const bool barbarian = army.UnitType() == Unit::eBarbarian;
    liteMode.armyRoot->SetActive(!barbarian);
    liteMode.barbarianRoot->SetActive(barbarian);
    liteMode.LeaderIcon->Object().SetActive(!barbarian && army.IsLeader());
    if (barbarian) {
        liteMode.barbarianLV->SetText("1");
    } else {
        liteMode.playerName->SetText(DataSystem::GetString(army.OwnerNameID()));
    }
}

void HeroWidget::ShowLeaderBadge(int uid) {
    const std::optional<size_t> slot = ClaimLeaderSlot(uid);
    // With both slots held by other leaders, the icons keep the sprites that they have.
    if (!slot) return;
    UIUtility::LoadSprite(fullMode.LeaderIcon, leaderIconNames[*slot]);
    UIUtility::LoadSprite(liteMode.LeaderIcon, leaderIconNames[*slot]);
}

void HeroWidget::InvokeDisactiveFullMode() {
    fullMode.root->SetActive(false);
    liteMode.root->SetActive(true);
}

void HeroWidget::CloseThenHide() {
    // Without a visible full layout or an animator there is nothing to play, so the banner goes at
    // once. Otherwise it stays for one more second while the animation runs.
    if (!fullMode.root->ActiveInHierarchy() || !_uiAnimator) return Hide();
    _uiAnimator->Play(Motion::Outro);
    CallAfter(kCloseCall, kCloseSeconds, [this] { Hide(); });
}

void HeroWidget::UpdateInfo(const Unit& unit) {
    // A hidden full layout is not kept up to date; ShowFull fills it when it comes back.
    if (!worldObjectData || !fullMode.root->ActiveSelf()) return;
    if (_currentGroup) {
        _currentGroup->power->SetValue(ArmyGauges::Power(*worldObjectData));
        _currentGroup->rage->SetValue(ArmyGauges::Rage(*worldObjectData, FirstHero(*worldObjectData)));
    }
    fullMode.soldierCount->SetText(std::to_string(unit.hp()));
}

Routine HeroWidget::adjustFullModeInfoPos() {
    constexpr float kSettleSeconds = 0.05f;
    co_await Seconds(kSettleSeconds);
    SceneObject& info = fullMode.infoRootRect->Object();
    Vec3 place = info.LocalPosition();
    // Shifts the info by half the difference in width: with 200 set and a background of 120 it
    // moves to 40, with a background of 260 to -30.
    place.x = (playerNameBgWidth - fullMode.playerNameBgRect->Size().x) * 0.5f;
    info.SetLocalPosition(place);

    co_await Seconds(kSettleSeconds);
    // The layout may have been switched during the waits, so it is tested again.
    if (fullMode.root->ActiveSelf()) Ui::Box::Of(*fullMode.root).RebuildLayout();
}

// ---- The march timer

void HeroWidget::SetCountDown(float seconds) {
    // Stores the moment of the end instead of the seconds left, so a late tick adds no error. When
    // the timer is already running, moving this moment is enough.
    _countDown = Time::Now() + seconds;
    if (!IsCallPending(kTimerCall)) CallEvery(kTimerCall, 0, 1, [this] { UpdateTimer(); });
}

void HeroWidget::UpdateTimer() {
    // Also reached from OnActivate without any end set; that case hides the timer just as an end
    // that has passed does.
    const bool running = _countDown && *_countDown >= Time::Now();
    fullMode.timerRoot->SetActive(running);
    if (!running) {
        CancelCall(kTimerCall);
        fullMode.timer->SetText("00:00:00");
        return;
    }
    // The fraction is dropped, so 4.9 seconds count as 4. 3725 seconds split into 1 hour, 2
    // minutes and 5 seconds.
    const int left = static_cast<int>(*_countDown - Time::Now());
    fullMode.timer->SetText(Format("{0}:{1}:{2}", left / 3600 % 24, left / 60 % 60, left % 60));
}

// ---- Placement

void HeroWidget::SetEnableLine(bool enable) {
    _enableLine = enable;
    _line->Object().SetActive(enable);
}

void HeroWidget::ResetLine() {
    // Brings the first point back to the origin, so the line does not keep its aim from an earlier
    // place.
    _line->SetPoint(0, {});
}

void HeroWidget::updateHUDPosition(Vec2 screenPoint) {
    // In a fight the foe's banner leans to the right and ours to the left, so that two armies locked together show
    // both banners side by side rather than one over the other.
    constexpr float kFightLean = 96;
    // The base position comes first, since the lift and the lean are added to what it sets.
    WorldHudWidget::updateHUDPosition(screenPoint);
    if (fullMode.root->ActiveInHierarchy()) Object().SetLocalPosition(Object().LocalPosition() + kUp * _defaultHeight);
    if (_enableLine && fullMode.root->ActiveInHierarchy()) {
        const float lean = _widgetType == WidgetType::enemy ? kFightLean : -kFightLean;
        Object().SetLocalPosition(Object().LocalPosition() + kRight * lean);
    }
    // Aimed last, when the banner has its final place for this update.
    if (_enableLine) ArmyGauges::AimLine(*_line, *fullMode.heroIcon, *this);
}

Vec3 HeroWidget::Get3DPosition() {
    constexpr float kBarbarianShift = -0.7f;
    // A lifted full banner stands over the formation as the name tag does, so that it stays just above the
    // soldiers at every zoom; the fight banner keeps its place beside the fight, tied to it by its line.
    const bool overFormation = !fullMode.root->ActiveInHierarchy() || _defaultHeight > 0;
    if (!overFormation || !worldObjectData || !IsTroop(worldObjectData->UnitType())) {
        return WorldHudWidget::Get3DPosition();
    }
    const bool barbarian = worldObjectData->UnitType() == Unit::eBarbarian;
    // For barbarians the shift grows with the formation: a radius of 10 gives 7 units against
    // kForward. Other troops use the common offset above the formation.
    return TargetPosition() + (barbarian ? kForward * (kBarbarianShift * Radius()) : AboveFormation());
}

// ---- Life

void HeroWidget::OnActivate() {
    WorldHudWidget::OnActivate();
    // Draws the time at once, or hides a timer that ran out meanwhile; the repeating call below
    // therefore starts a second later.
    UpdateTimer();
    // A march that went on while the banner was out of sight goes on being counted.
    if (_countDown && *_countDown >= Time::Now() && !IsCallPending(kTimerCall))
        CallEvery(kTimerCall, 1, 1, [this] { UpdateTimer(); });
    SetGroupOffset({});
    ResetLine();
}

void HeroWidget::OnDeactivate() {
    WorldHudWidget::OnDeactivate();
    // Must come before CancelCalls, which drops the pending swap. Without finishing it here, the
    // banner would return with the full layout up while the mode says lite.
    if (IsCallPending(kToLiteCall)) InvokeDisactiveFullMode();
    CancelCalls();
    // The next ShowFull thus counts as a change, and resets the offset and the line again.
    _isLiteMode = true;
}

void HeroWidget::onHide() {
    WorldHudWidget::onHide();
    // The pooled banner's next army has a march of its own.
    _countDown.reset();
}

void HeroWidget::Describe(Fields& fields) {
    WorldHudWidget::Describe(fields);
    fields.Add("fullMode", fullMode);
    fields.Add("liteMode", liteMode);
    fields.Require("_line", _line);
    fields.Add("_groupMyArm", _groupMyArm);
    fields.Add("_groupEnemy", _groupEnemy);
    fields.Add("_groupFriend", _groupFriend);
    fields.Add("_groupPass", _groupPass);
    // The animator may be absent: SwitchMode and CloseThenHide test for it and then do without the
    // animation.
    fields.Add("_uiAnimator", _uiAnimator);
    fields.Add("playerNameBgWidth", playerNameBgWidth);
}

void HeroWidget::FullMode::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("nameInfoRoot", nameInfoRoot);
    fields.Require("timerRoot", timerRoot);
    fields.Require("infoRootRect", infoRootRect);
    fields.Require("playerNameBgRect", playerNameBgRect);
    fields.Require("playerName", playerName);
    fields.Require("soldierCount", soldierCount);
    fields.Require("timer", timer);
    fields.Require("heroIcon", heroIcon);
    fields.Require("LeaderIcon", LeaderIcon);
}

// Both layouts have their own name label and leader icon, so Setup styles both names and
// ShowLeaderBadge loads the badge twice.
void HeroWidget::LiteMode::Describe(Fields& fields) {
    fields.Require("root", root);
    fields.Require("armyRoot", armyRoot);
    fields.Require("barbarianRoot", barbarianRoot);
    fields.Require("playerName", playerName);
    fields.Require("barbarianLV", barbarianLV);
    fields.Require("LeaderIcon", LeaderIcon);
}

void HeroWidget::SliderGroup::Describe(Fields& fields) {
    fields.Require("root", root);
    // UpdateInfo sets both gauges of the chosen group without testing them, so a group needs the
    // two together.
    fields.Require("power", power);
    fields.Require("rage", rage);
}
