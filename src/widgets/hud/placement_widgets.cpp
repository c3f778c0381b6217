/*
 * Holds three pooled widgets: a yes and no prompt that follows a target, a march badge placed at a
 * screen point, and a bar that runs down to an object's end time. The prompt and the bar are set
 * up anew for their target on each use. The badge is created bare, and its caller gives it a
 * position and a status through Setup.
 */
#include "widgets/hud/placement_widgets.hpp"

#include "engine/base/wall_clock.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/box.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "widgets/hud/calendar_ticks.hpp"
#include "world/objects/world_object_data.hpp"

using namespace Engine;
using namespace Orv;
using SpawnConfig::UIWidgetEnum;

Spawned<ComfirmWidgetStyle01> ComfirmWidgetStyle01::Create(SceneObject* target, std::function<void()> yes,
                                                           std::function<void()> no) {
    const auto widget = SpawnSystem::SpawnPoolUIWidget<ComfirmWidgetStyle01>(UIWidgetEnum::ComfirmWidgetStyle01);
    if (!widget) return nullptr;
    widget->setup(target, std::move(yes), std::move(no));
    widget->Show();
    return widget;
}

void ComfirmWidgetStyle01::setup(SceneObject* target, std::function<void()> yes, std::function<void()> no) {
    SetTargetTransform(target);
    // Old handlers are cleared first, because a pooled prompt may still carry those of its last
    // use. The elements of a braced list are const, so the action is copied into the handler. An
    // empty action leaves its button without one.
    for (auto& [button, action] : {std::pair{yesBtn.Get(), std::move(yes)}, {noBtn.Get(), std::move(no)}}) {
        button->Clicked().Clear();
        if (action) button->Clicked() += {this, action};
    }
}

void ComfirmWidgetStyle01::Describe(Fields& fields) {
    UIHud::Describe(fields);
    fields.Require("yesBtn", yesBtn);
    fields.Require("noBtn", noBtn);
}

Spawned<StatusWidget> StatusWidget::Create() {
    return SpawnSystem::SpawnPoolUIWidget<StatusWidget>(UIWidgetEnum::StatusWidget);
}

void StatusWidget::Close() {
    if (auto* widget = SpawnSystem::GetUIWidget<StatusWidget>(UIWidgetEnum::StatusWidget)) widget->Hide();
}

void StatusWidget::Setup(float x, float y, Status status) {
    SetPos(x, y);
    SetStatus(status);
}

// Runs on creation and again on activation, so a widget that was given another parent in between
// measures against the current one.
void StatusWidget::CacheBoxes() {
    _transform = &Object();
    _parent = Object().Parent();
}

void StatusWidget::SetPos(float x, float y) {
    // Covers a call that comes before a parent was cached. If there is still none, the position
    // stays unchanged.
    if (!_parent) CacheBoxes();
    if (!_parent) return;
    // With the default offset of 100, SetPos(400, 300) converts the screen point (400, 400) to the
    // parent's space.
    const Vec2 point = Ui::Box::Of(*_parent).ScreenToLocal({x, y + offset});
    _transform->SetLocalPosition(Vec3(point, 0));
}

void StatusWidget::SetStatus(Status status) {
    if (status == _status) return;
    _status = status;
    // The order must match Status from march on. As none is 0, badge i belongs to status i + 1:
    // camping is 2 and lights index 1, while none switches all of them off.
    const std::array badges{_march.Get(),   _camping.Get(),    _fighting.Get(),
                            _gathing.Get(), _returnTown.Get(), _moving.Get()};
    for (size_t i = 0; i < badges.size(); ++i) badges[i]->SetActive(static_cast<size_t>(status) == i + 1);
}

void StatusWidget::Describe(Fields& fields) {
    WidgetAnimationController::Describe(fields);
    fields.Add("offset", offset);
    fields.Require("_march", _march);
    fields.Require("_camping", _camping);
    fields.Require("_fighting", _fighting);
    fields.Require("_gathing", _gathing);
    fields.Require("_returnTown", _returnTown);
    fields.Require("_moving", _moving);
}

Spawned<BuildTimerBarWidget> BuildTimerBarWidget::Create(WorldObjectData& object) {
    return ShowOver<BuildTimerBarWidget>(object, UIWidgetEnum::BuildTimerBarWidget);
}

// The bar starts full whatever part of the time has already passed: with 30 seconds left it goes
// from 1 to 0 in those 30.
void BuildTimerBarWidget::Setup(WorldObjectData& object) {
    WorldHudWidgetBase::Setup(object);
    const double seconds = CalendarTicks::SecondsUntil(object.EndTime());
    sliderBar->SetValue(1);
    // A tween from an earlier Setup would go on writing to the same slider.
    tween.Kill();
    // An end time in the past gives a negative number, which is raised to a duration of 0.
    tween = Tweens::Between(this, 1.0f, 0.0f, static_cast<float>(std::max(seconds, 0.0)),
                            [this](float value) { sliderBar->SetValue(value); });
}

void BuildTimerBarWidget::Describe(Fields& fields) {
    WorldHudWidgetBase::Describe(fields);
    fields.Require("sliderBar", sliderBar);
}
