/*
 * Turns touches on a hero's button into messages for the camera and the world view. A press that
 * leaves the button selects the army and sends the hero's ID to start a drag; a click points the
 * camera at the army or the castle and, if the pool has no army for the hero, opens the panel that
 * raises one. Both look the army up by uid first, so they act on what the pool holds at that
 * moment.
 */
#include "interaction/states/drag_march_button.hpp"

#include "army/formation_unit.hpp"
#include "core/message_system.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/states/dragging_army_state.hpp"
#include "interaction/states/world_view_state.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "ui/ui_system.hpp"
#include "widgets/hud/spawn_troops_widget.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;
using Engine::SceneObject;
using Engine::Vec3;

namespace {

// East of its castle: where an army raised by a tap appears, and where it goes to stand.
constexpr float kMusterDistance = 3;
constexpr float kStandDistance = 5;

// The army is raised 3 units east of the castle and then ordered to 5, a walk of 2. The main
// screen comes back even when the callback gets no army.
void RaiseArmy(int heroId, Vec3 castle) {
    const auto raised = [castle](SceneObject* army) {
        UiSystem::SwitchTo(UIConfig::UIID::UIMain);
        const FormationUnit* view = army ? army->GetComponent<FormationUnit>() : nullptr;
        if (!view || !view->unit()) return;
        RequestCommand::SendMarch(view->unit()->uid(), ToVector3s(castle + Engine::kRight * kStandDistance), false);
    };
    SpawnTroopsWidget::Create(heroId, castle + Engine::kRight * kMusterDistance, {Engine::kApplication, raised});
}

}  // namespace

WorldObjectPtr DragMarchButton::Army() const {
    return _worldObjectData ? WorldObjects().GetObjectData(_worldObjectData->UID()) : nullptr;
}

void DragMarchButton::OnPointerExit(const Engine::Ui::PointerEvent&) {
    // Reading and clearing the flag in one step lets a press start at most one drag, and ignores a
    // pointer that passes over without pressing.
    if (!std::exchange(down, false)) return;
    const WorldObjectPtr army = Army();
    // Having no army passes too: the selection is then cleared, and the hero's ID alone tells the
    // receiver whose drag it is.
    if (!army || (army->unit().isPlayer() && army->UnitType() == Unit::eArmy && CanBeDragged(*army))) {
        WorldObjects().SetTargetSelect(army);
        MessageSystem::SendMessage(WorldViewState::dragMarchMsgID, heroID);
    }
    OrvAnalysis::Log(OrvAnalysis::Event::QuickMove);
}

void DragMarchButton::OnPointerClick(const Engine::Ui::PointerEvent&) {
    const Vec3 castle = Data::Database().GetStrongholdPosByHero(heroID);
    const WorldObjectPtr army = Army();
    const Engine::Ref<SceneObject> root = army ? army->RootTransform() : nullptr;
    if (root && army->UnitState() == Unit::eMarch) {
        MessageSystem::SendMessage(this, WorldCamera::FollowWorldObjectMsgID, root);
    } else {
        MessageSystem::SendMessage(this, WorldCamera::FocusWorldPosMsgID, root ? root->Position() : castle);
    }

    if (!WorldObjects().GetObjectDataByHeroID(heroID)) RaiseArmy(heroID, castle);
    if (army) MessageSystem::SendMessage(WorldViewState::processTapArmyMSG, army);
}
