/*
 * Builds the menu over a tapped army, castle or building, and carries out the chosen item. Each
 * item keeps the object's uid and looks the object up again when pressed, since it may have gone
 * while the menu was open. The actions send requests to the simulated server, open an information
 * panel, or select the object and pass control to the building screens. When no menu can be
 * created, nothing is offered.
 */
#include "interaction/states/object_menus.hpp"

#include "army/formation_unit.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/building_rows.hpp"
#include "interaction/states/world_craft_state.hpp"
#include "interaction/states/world_view_state.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/request_command.hpp"
#include "simserver/socket_simulate.hpp"
#include "terrain/layers/vegetation_in_chunk.hpp"
#include "ui/ui_system.hpp"
#include "widgets/building/building_card.hpp"
#include "widgets/hud/menu_widget.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/objects/world_object_pool.hpp"

namespace ObjectMenus {
namespace {

using EventIcon = MenuWidget::EventIcon;

// The action runs only if the object is still there, and the menu closes after it.
void Offer(MenuWidget& menu, EventIcon icon, int uid, std::function<void(const WorldObjectPtr&)> action) {
    menu.AddEvent(icon, [uid, action = std::move(action)] {
        if (const WorldObjectPtr object = WorldObjects().GetObjectData(uid)) action(object);
        Close();
    });
}

void Demolish(const WorldObjectPtr& building) {
    if (FormationUnit* view = building->formationUnit()) {
        // The message needs the view's position, so it is sent before the view removes its
        // building.
        Orv::MessageSystem::SendMessage(VegetationInChunk::MESSAGE_SHOW_VEGETATION_ON_HEX,
                                        HexUtility::Position2Hex(view->Object().Position()));
        view->RemoveBuilding();
    }
    OrvAnalysis::Log(OrvAnalysis::Event::RemoveBuilding,
                     {OrvAnalysis::BuildingInfo(building->ID()), OrvAnalysis::GameTime()});
    // The unit is deleted on the server even when it has no view to clean up.
    Orv::Network::SocketSimulate::Instance().DeleteUnit(building->UID());
}

}  // namespace

void Close() {
    MenuWidget::Close(-1);
}

void OpenForArmy(const WorldObjectPtr& army) {
    MenuWidget* menu = MenuWidget::Create(army);
    if (!menu) return;
    const int uid = army->UID();
    if (army->unit()->iscamp()) {
        Offer(*menu, EventIcon::i_Uncamp, uid, [uid](const auto&) { RequestCommand::CloseCamping(uid); });
    } else {
        Offer(*menu, EventIcon::i_Camp, uid, [uid](const auto&) { RequestCommand::StartCamp(uid); });
    }
    if (!army->IsLeader()) return;
    // The item offers the opposite of the current mode, fixed when the menu opens: an army that is
    // spreading gets the focus fire item, which requests false. Only a leader is offered it.
    const bool spread = !army->unit()->isspreadingtarget();
    Offer(*menu, spread ? EventIcon::i_Apart : EventIcon::i_FocusFire, uid,
          [uid, spread](const auto&) { RequestCommand::RequestConfluenceAttackMode(uid, spread); });
}

// Any castle's information can be read; only the player's own castles can be built in.
void OpenForCastle(const WorldObjectPtr& castle) {
    MenuWidget* menu = MenuWidget::Create(castle);
    if (!menu) return;
    Offer(*menu, EventIcon::i_Info, castle->UID(),
          [](const WorldObjectPtr& chosen) { StrongholdInfoWidget::Create(*chosen); });
    if (!castle->unit().isPlayer()) return;
    Offer(*menu, EventIcon::i_CraftBuilding, castle->UID(), [](const WorldObjectPtr& chosen) {
        // The castle must be selected before the message goes out, because the crafting state
        // takes its target from the selection, not from the message.
        WorldObjects().SetTargetSelect(chosen);
        Orv::MessageSystem::SendMessage(
            WorldViewState::craftBuildingMsgID,
            WorldCraftState::Data{.state = WorldCraftState::State::ChangeToUICreateMainBuilding, .hex = chosen->Hex()});
    });
}

void OpenForBuilding(const WorldObjectPtr& building) {
    MenuWidget* menu = MenuWidget::Create(building);
    if (!menu) return;
    Offer(*menu, EventIcon::i_Info, building->UID(),
          [](const WorldObjectPtr& chosen) { BuildingInfoWidget::Create(*chosen); });
    const auto row = Orv::DataSystem::GetData<Orv::Data::BuildingJsonData>(building->ID());
    // A building without a data row, or with subtype 0, gets no item for expanding.
    if (row && static_cast<int>(row->subType()) != 0) {
        Offer(*menu, EventIcon::i_Expand, building->UID(), [](const WorldObjectPtr& chosen) {
            WorldObjects().SetTargetSelect(chosen);
            Orv::UiSystem::SwitchTo(Orv::UIConfig::UIID::UISelectBuilding, {}, chosen);
        });
    }
    Offer(*menu, EventIcon::i_Remove, building->UID(), Demolish);
}

}  // namespace ObjectMenus
