/*
 * Puts a pooled icon over a world object, with a troop or city picture chosen by the object's unit
 * type.
 */
#include "widgets/hud/icon_widget.hpp"

#include "engine/scene/references.hpp"
#include "engine/ui/graphics/image.hpp"
#include "resources/spawn_system.hpp"
#include "ui/ui_utility.hpp"
#include "world/objects/world_object_data.hpp"

using namespace Engine;
using namespace Orv;

// Gives null when the pool has no widget to offer. Setup comes before Show, so the icon has its
// target and picture when it appears.
Spawned<IconWidget> IconWidget::Create(const WorldObjectData& object) {
    const auto widget = SpawnSystem::SpawnPoolUIWidget<IconWidget>(SpawnConfig::UIWidgetEnum::IconWidget);
    if (!widget) return nullptr;
    widget->setup(object);
    widget->Show();
    return widget;
}

void IconWidget::setup(const WorldObjectData& object) {
    SetTargetTransform(object.RootTransform());
    if (IsTroop(object.UnitType())) UIUtility::LoadSprite(icon, "i_lod_troop");
    if (object.UnitType() == Unit::eCastle) UIUtility::LoadSprite(icon, "i_lod_city");
}

void IconWidget::Describe(Fields& fields) {
    UIHud::Describe(fields);
    fields.Require("icon", icon);
}
