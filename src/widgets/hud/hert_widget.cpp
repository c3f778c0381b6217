/*
 * Battle texts are queued by unit id and let out one per unit every tenth of a second. Both Create
 * overloads feed a map shared by all widgets, and a single routine drains it. For a text it takes
 * a pooled widget, sets it up on an anchor object and shows it; two seconds later the widget
 * destroys the anchor and hides.
 */
#include "widgets/hud/hert_widget.hpp"

#include "engine/base/random.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/spawn_system.hpp"
#include "ui/ui_system.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;
using PresetType = HertWidget::HertWidgetPreset::PresetType;

tsl::ordered_map<int, std::queue<HertWidget::HertWidgetPreset>> HertWidget::hertWidgetDic;

void HertWidget::Create(int targetUID, Vec3 position, std::string content, Color color, int style) {
    ShowHertWidget({targetUID, position, nullptr, std::move(content), PresetType::Type_Position, color, style});
}

// The position stays unset: setup reads the target's own at release, so a text that has waited
// starts where the target is by then.
void HertWidget::Create(int targetUID, SceneObject& target, std::string content, Color color, int style) {
    ShowHertWidget({targetUID, {}, &target, std::move(content), PresetType::Type_Transform, color, style});
}

void HertWidget::ShowHertWidget(HertWidgetPreset preset) {
    const int uid = preset.targetUID;
    // The queue runs until it is empty, so texts still waiting without it were left when their application ended:
    // they belong to a world that is gone.
    const bool starts = !showHertWidgetHandle.IsRunning();
    if (starts) hertWidgetDic.clear();
    hertWidgetDic[uid].push(std::move(preset));
    // Started after the push, because ReleaseQueued ends at once on an empty map.
    if (starts) showHertWidgetHandle = Engine::StartRoutine(kApplication, ReleaseQueued());
}

// With three texts for unit A and one for B, the first round shows A1 and B1 and drops B's queue,
// and the next two show A2 and A3. A text pushed during the wait joins the next round.
Routine HertWidget::ReleaseQueued() {
    while (!hertWidgetDic.empty()) {
        for (auto entry = hertWidgetDic.begin(); entry != hertWidgetDic.end(); ++entry) {
            Release(entry->second.front());
            entry.value().pop();
        }
        // Emptied queues go before the next round, since front() must not meet one.
        for (auto entry = hertWidgetDic.begin(); entry != hertWidgetDic.end();) {
            entry = entry->second.empty() ? hertWidgetDic.erase(entry) : std::next(entry);
        }
        co_await Seconds(showTimeInterval);
    }
}

void HertWidget::Release(const HertWidgetPreset& preset) {
    if (preset.type == PresetType::Type_Transform && !preset.target) return;
    const auto widget = SpawnSystem::SpawnPoolUIWidget<HertWidget>(SpawnConfig::UIWidgetEnum::HertWidget);
    if (!widget) return;
    widget->Object().SetAsFirstSibling();
    widget->setup(preset);
    widget->Show();
}

void HertWidget::setup(const HertWidgetPreset& preset) {
    UiSystem::ChangeTextStyle(preset.style, damageText);
    damageText->SetAlpha(1);
    damageText->SetText(preset.content);
    targetUID = preset.targetUID;

    const bool follows = preset.type == PresetType::Type_Transform;
    const Vec3 spread = randomVaryOffset;
    const WorldObjectPtr object = WorldObjects().GetObjectData(targetUID);
    const float lift = object && object->UnitType() == Unit::eCastle ? castleLift : 0;
    // With a spread of (1, 2, 1) and a lift of 3, x and z fall within -1 to 1 and y within 3 to 5.
    const Vec3 shift{Random::Range(-spread.x, spread.x), lift + Random::Range(0.0f, spread.y),
                     Random::Range(-spread.z, spread.z)};
    fakeTarget = SceneObject::Create("fakeTarget", follows ? preset.target.Get() : nullptr);
    fakeTarget->SetPosition((follows ? preset.target->Position() : preset.position) + shift);
    SetTargetTransform(fakeTarget);
}

void HertWidget::Show() {
    UIHud::Show();
    // Ends the countdown of an earlier showing, which would hide this one too soon.
    StopRoutines();
    StartRoutine(HideLater());
}

Routine HertWidget::HideLater() {
    constexpr float kLifeSeconds = 2;
    co_await Seconds(kLifeSeconds);
    // As a child of the target, the anchor may already have gone with it.
    if (fakeTarget) fakeTarget->Destroy();
    Hide();
}

void HertWidget::OnCreate() {
    originTextColor_ = damageText->GetColor();
}

void HertWidget::Describe(Fields& fields) {
    UIHud::Describe(fields);
    fields.Require("damageText", damageText);
    fields.Add("randomVaryOffset", randomVaryOffset);
    fields.Add("castleLift", castleLift);
}
