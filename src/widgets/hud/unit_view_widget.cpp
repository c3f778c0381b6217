/*
 * Puts pooled portrait buttons on screen for a single army or for a group. Both factories spawn a
 * widget, pass through Bind and then show it, so Bind must reset whatever a reused instance still
 * carries. While an object is bound, OnFrame aims the arrow at it from the main camera, and a
 * click selects it and posts its hex as tapped. A group binds null, which switches both off.
 */
#include "widgets/hud/unit_view_widget.hpp"

#include "data/data_system.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "interaction/states/drag_march_button.hpp"
#include "ui/effects/image_effects.hpp"
#include "ui/ui_utility.hpp"
#include "widgets/hud/world_hud_widget.hpp"
#include "world/objects/world_object_data.hpp"

using namespace Engine;
using namespace Orv;

namespace {

Spawned<UnitViewWidget> Spawn(SceneObject* parent) {
    return SpawnSystem::SpawnPoolUIWidget<UnitViewWidget>(SpawnConfig::UIWidgetEnum::UnitViewWidget, parent);
}

}  // namespace

Spawned<UnitViewWidget> UnitViewWidget::CreateByUnit(WorldObjectData& object, SceneObject* parent) {
    const auto widget = Spawn(parent);
    if (!widget) return nullptr;
    widget->setupByUnit(object);
    widget->Show();
    return widget;
}

Spawned<UnitViewWidget> UnitViewWidget::CreateByGroup(int, SceneObject* parent) {
    const auto widget = Spawn(parent);
    if (!widget) return nullptr;
    widget->Object().SetAsFirstSibling();
    widget->Bind(nullptr);
    widget->Show();
    return widget;
}

// Clears the click handlers as well, so a reused button does not answer twice; setupByUnit must
// therefore subscribe after this call.
void UnitViewWidget::Bind(WorldObjectData* object) {
    worldObjectData = object;
    centerScreenPoint = Vec2(IVec2(Screen::Size()) / 2);
    GroupImage->Object().SetActive(!object);
    UnitImage->Object().SetActive(object != nullptr);
    DirectionImage->Object().SetActive(false);
    UnitButton->Clicked().Clear();
    // A group never gains the drag component, but one left by an earlier unit is found and its
    // object cleared.
    auto* drag = object ? Object().GetOrAddComponent<DragMarchButton>() : GetComponent<DragMarchButton>();
    if (drag) drag->SetWorldObjectData(object);
}

void UnitViewWidget::setupByUnit(WorldObjectData& object) {
    Bind(&object);
    if (const auto hero = DataSystem::GetData<Data::HeroJsonData>(object.ID())) {
        UIUtility::LoadHeroSprite(UnitImage, hero->Icon(), SpriteType::CharIcon_Circle);
    }
    UnitButton->Clicked() += {this, &UnitViewWidget::OnClicked};
}

void UnitViewWidget::OnClicked() {
    WorldObjectData* object = worldObjectData;
    if (!object) return;
    object->SetIsSelectTarget(true);
    WorldHudWidget::PostTapHex(*this, *object);
}

void UnitViewWidget::OnFrame() {
    const Camera* camera = Camera::Main();
    if (!camera || !worldObjectData || !worldObjectData->RootTransform()) return;
    const Vec3 unit = worldObjectData->RootTransform()->Position();

    // The ray through the screen centre meets the plane y = 0 at -origin.y / direction.y: from
    // height 10 with direction.y -0.5 that is 20. A level ray never meets it, so its origin stands
    // in.
    const Ray ray = camera->ScreenRay(centerScreenPoint);
    const Vec3 away = unit - (ray.direction.y != 0 ? ray.At(-ray.origin.y / ray.direction.y) : ray.origin);
    // An offset of (0, 0, 5) gives 0 degrees and (5, 0, 0) gives -90.
    DirectionImage->Object().SetEulerAngles({0, 0, -glm::degrees(std::atan2(away.x, away.z))});

    // Viewport coordinates run from 0 to 1 inside the view, and a unit exactly on the edge already
    // counts as outside.
    const Vec3 seen = camera->WorldToViewport(unit);
    DirectionImage->Object().SetActive(seen.x <= 0 || seen.y <= 0 || seen.x >= 1 || seen.y >= 1);
}

void UnitViewWidget::Describe(Fields& fields) {
    fields.Require("UnitButton", UnitButton);
    fields.Require("GroupImage", GroupImage);
    fields.Require("UnitImage", UnitImage);
    fields.Require("DirectionImage", DirectionImage);
}
