/*
 * Ties a pooled widget to one map object and answers position and size queries from it, falling
 * back to zero when the object or its data is absent. The derived class hooks an optional button
 * in Show and unhooks it in onHide. A click ends in a tap message carrying the hex under the
 * object.
 */
#include "widgets/hud/world_hud_widget.hpp"

#include "army/formation_unit.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/controls/button.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/objects/world_object_data.hpp"

using namespace Engine;
using namespace Orv;

void WorldHudWidgetBase::Setup(WorldObjectData& object) {
    worldObjectData = &object;
    SetTargetTransform(object.RootTransform());
}

Vec3 WorldHudWidgetBase::TargetPosition() const {
    return TargetTransform() ? TargetTransform()->Position() : Vec3();
}

float WorldHudWidgetBase::Radius() const {
    return worldObjectData && worldObjectData->formationUnit() ? worldObjectData->formationUnit()->radius() : 0;
}

Vec3 WorldHudWidgetBase::AboveFormation() const {
    constexpr float kLeastHeight = 4;
    // A formation of radius 2.5 still gives a height of 4, one of radius 6 gives 6, and an object
    // without a formation gives 4.
    return kUp * std::max(Radius(), kLeastHeight);
}

int WorldHudWidgetBase::BuildingGrid() const {
    const auto row = worldObjectData ? DataSystem::GetData<Data::BuildingJsonData>(worldObjectData->ID()) : nullptr;
    return row ? row->grid() : 0;
}

void WorldHudWidget::Show() {
    WorldHudWidgetBase::Show();
    if (!selectObjectBtn) return;
    // Removing the handler first keeps a single subscription when Show runs twice without a hide,
    // so one click posts one tap.
    selectObjectBtn->Clicked() -= {this, &WorldHudWidget::OnSelectClicked};
    selectObjectBtn->Clicked() += {this, &WorldHudWidget::OnSelectClicked};
}

void WorldHudWidget::onHide() {
    WorldHudWidgetBase::onHide();
    if (selectObjectBtn) selectObjectBtn->Clicked() -= {this, &WorldHudWidget::OnSelectClicked};
}

void WorldHudWidget::OnSelectClicked() {
    WorldObjectData* object = worldObjectData;
    if (!object) return;
    // UnitViewWidget sets this flag to true before it posts the same message.
    if (object->Owner() == Data::Database().PlayerOrvID()) object->SetIsSelectTarget(false);
    PostTapHex(*this, *object);
}

void WorldHudWidget::PostTapHex(Component& sender, const WorldObjectData& object) {
    MessageSystem::SendMessage(&sender, MessagesConfig::TapHexID, HexUtility::Position2Hex(object.unit().Position()));
}

void WorldHudWidget::Describe(Fields& fields) {
    WorldHudWidgetBase::Describe(fields);
    // Added rather than required, because a template may lack the button; Show and onHide test for
    // it.
    fields.Add("selectObjectBtn", selectObjectBtn);
}
