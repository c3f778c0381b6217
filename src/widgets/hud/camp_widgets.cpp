/*
 * Runs two pooled widgets over a camp: a count that fills a slider, and a button. Create shows
 * either one over its object, and a second Setup then gives it its duration or action. The count
 * ticks through a named repeating call until the slider is full and the widget hides; deactivation
 * stops the ticking and runs the finish callback.
 */
#include "widgets/hud/camp_widgets.hpp"

#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/label.hpp"
#include "world/objects/world_object_data.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr std::string_view kUpdateCall = "InvokeUpdate";
constexpr float kUpdatePeriod = 0.1f;

void ReturnToPool(const Component* widget) {
    // The handle yields null once its widget is gone, so nothing is returned to the pool twice.
    if (widget) SpawnSystem::DespawnPoolObject(&widget->Object(), SpawnConfig::PoolType::UIWidget);
}

}  // namespace

Spawned<CountDownWidget> CountDownWidget::Create(WorldObjectData& object) {
    return ShowOver<CountDownWidget>(object, SpawnConfig::UIWidgetEnum::CountDownWidget);
}

void CountDownWidget::Despawn(Spawned<CountDownWidget> widget) {
    ReturnToPool(widget.Get());
}

void CountDownWidget::Setup(float duration, Delegate<> onFinish) {
    if (worldObjectData) WorldHudWidget::Setup(*worldObjectData);
    _duration = duration;
    _startTime = Time::Now();
    _finish = std::move(onFinish);
    _imgCounter->SetValue(0);
    _ratio->SetText("100%");
    // A second Setup restarts the count; without this the earlier ticks could go on beside the new
    // ones.
    CancelCall(kUpdateCall);
    CallEvery(kUpdateCall, 0, kUpdatePeriod, [this] { InvokeUpdate(); });
}

void CountDownWidget::InvokeUpdate() {
    // 3 seconds of 12 give 0.25, shown as 25%. A duration of 0 or less counts as finished at once
    // and avoids the division.
    _imgCounter->SetValue(_duration > 0 ? static_cast<float>(Time::Now() - _startTime) / _duration : 1);
    _ratio->SetText(Format("{0}%", static_cast<int>(_imgCounter->Value() * 100)));
    if (_imgCounter->Value() >= 1) Hide();
}

void CountDownWidget::OnDeactivate() {
    WorldHudWidget::OnDeactivate();
    CancelCall(kUpdateCall);
    // The callback is taken out before it runs, so it runs once even if it leads back here, and
    // one that it sets itself is kept.
    if (const Delegate<> finish = std::exchange(_finish, {})) finish();
}

void CountDownWidget::Describe(Fields& fields) {
    WorldHudWidget::Describe(fields);
    fields.Require("_imgCounter", _imgCounter);
    fields.Require("_ratio", _ratio);
}

Spawned<CampToArmyWidget> CampToArmyWidget::Create(WorldObjectData& object) {
    return ShowOver<CampToArmyWidget>(object, SpawnConfig::UIWidgetEnum::CampToArmyWidget);
}

void CampToArmyWidget::Despawn(Spawned<CampToArmyWidget> widget) {
    ReturnToPool(widget.Get());
}

void CampToArmyWidget::Setup(Delegate<> onAction) {
    if (worldObjectData) WorldHudWidget::Setup(*worldObjectData);
    // A pooled button may still have the action of its previous camp, and one click would then run
    // both.
    _btn->Clicked().Clear();
    _btn->Clicked() += std::move(onAction);
}

void CampToArmyWidget::Describe(Fields& fields) {
    WorldHudWidget::Describe(fields);
    fields.Require("_btn", _btn);
}
