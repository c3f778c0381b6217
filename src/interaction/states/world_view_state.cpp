/*
 * Handles touches on the map while no other interaction state is active. Gestures arrive from the
 * shared recognizer and requests from the message system, and both are connected in OnActivate and
 * disconnected in OnDeactivate. A tap moves the selection held by the world objects and opens a
 * matching menu, while a swipe or a message can hand control to a dragging or crafting state. The
 * selected target is shared with the other code that uses the world objects, so handlers read it
 * afresh each time.
 */
#include "interaction/states/world_view_state.hpp"

#include "army/formation/army_unit.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/layer_config.hpp"
#include "data/rows/unit_rows.hpp"
#include "engine/base/log.hpp"
#include "interaction/states/dragging_army_state.hpp"
#include "interaction/states/object_menus.hpp"
#include "interaction/states/world_craft_state.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "resources/audio/audio_system.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "ui/ui_system.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;
using Engine::Gesture;
using Engine::Gestures;

namespace {

constexpr int kArmySwipeRangeParameter = 45;

}  // namespace

bool WorldViewState::Trigger(const std::any& data) {
    MessageSystem::SendMessage(TriggerMsg);
    UiSystem::SwitchTo(UIConfig::UIID::UIMain);
    return BaseState::Trigger(data);
}

void WorldViewState::OnStart() {
    const float range = DataSystem::ParameterFloat(kArmySwipeRangeParameter);
    // The field holds the squared range, despite its name: a parameter of 3 gives 9, the same as
    // the field's default.
    _armyClickRangeSqrt = range * range;
}

void WorldViewState::OnActivate() {
    Gestures().pickFlat = true;
    // Picking is limited to the team and terrain layers. The recognizer is shared, so both
    // settings are made again at each activation.
    Gestures().pickMask = Engine::LayerMask::Only(LayerConfig::Team()).With(LayerConfig::Terrain());
    Listen(true);
}

void WorldViewState::OnDeactivate() {
    Listen(false);
}

// Connecting and disconnecting run through the same list, so a handler added here is also removed
// when the state ends.
void WorldViewState::Listen(bool on) {
    const auto follow = [&](Engine::GestureRecognizer::Signal& signal, void (WorldViewState::*handler)(Gesture&)) {
        on ? signal += {this, handler} : signal -= {this, handler};
    };
    follow(Gestures().drag, &WorldViewState::OnDragUpdate);
    follow(Gestures().dragEnd, &WorldViewState::OnDragEnd);
    follow(Gestures().swipeStart, &WorldViewState::OnSwipeStart);
    follow(Gestures().tap, &WorldViewState::OnSimpleTap);

    const auto hear = [&](std::string_view type, void (WorldViewState::*handler)(const IMessage&)) {
        on ? MessageSystem::AddListener(type, {this, handler}, false)
           : MessageSystem::RemoveListener(type, {this, handler}, false);
    };
    hear(dragMarchMsgID, &WorldViewState::dragMarchEvent);
    hear(processTapArmyMSG, &WorldViewState::processTapArmyEvent);
    hear(craftBuildingMsgID, &WorldViewState::craftBuildingEvent);
}

void WorldViewState::OnSwipeStart(Gesture& gesture) {
    if (gesture.touchCount > 1 || gesture.overUi || !IsActiveAndEnabled()) return;
    // Where it began: a quick finger has left the army by the time that its movement counts as a swipe.
    const WorldObjectPtr army = WorldObjects().GetNearestObjectData(
        GroundUnder(gesture.startPosition), Unit::eArmy, Orv::Data::Database().PlayerOrvID(), _armyClickRangeSqrt);
    // A swipe that starts near no army of the player sets the target to null, so it clears the
    // selection even though no drag follows.
    WorldObjects().SetTargetSelect(army);
    if (!army || !CanBeDragged(*army)) return;

    OrvAnalysis::Log(OrvAnalysis::Event::TroopsMove);
    SwitchState<DraggingArmyState>(DraggingArmyState::Data{army->ModelRoot()});
}

void WorldViewState::OnSimpleTap(Gesture& gesture) {
    if (gesture.overUi || !IsActiveAndEnabled()) return;
    ObjectMenus::Close();
    for (const WorldObjectPtr& object : WorldObjects().worldObjectsClone()) object->ClearSelect();

    const WorldObjectPtr tapped = WorldObjects().GetObjectData(GroundUnder(gesture.position));
    // This must be read before SetTargetSelect replaces it; the old target decides below whether a
    // voice is cut off and whether a new one starts.
    const WorldObjectPtr previous = WorldObjects().TargetSelect();
    WorldObjects().SetTargetSelect(tapped);
    if (previous && previous != tapped) {
        previous->ClearSelect();
        // Taking the id out and leaving 0 keeps a later tap from stopping the same voice again. A
        // second tap on the same object skips this, so its voice plays on.
        AudioSystem::StopAudio(std::exchange(_formerSelectVoiceID, 0));
    }

    // The null case has to come first, because the branches after it dereference the tapped
    // object.
    if (!tapped) {
        AudioSystem::PlayAudio(GameConfig::SelectHexAudioID);
    } else if (IsTroop(tapped->UnitType())) {
        processTapArmy(tapped, previous);
    } else if (tapped->UnitType() == Unit::eCastle || tapped->UnitType() == Unit::eBuilding) {
        processTapBuilding(tapped);
    }
}

// Reached from a tap, with the target from before the tap, and from a message, with the current
// target. An army that equals `previous` gets its menu again but does not repeat the hero's voice.
void WorldViewState::processTapArmy(const WorldObjectPtr& army, const WorldObjectPtr& previous) {
    AudioSystem::PlayAudio(GameConfig::SelectUnitAudioID);
    army->SetIsSelectTarget(false);
    // Another player's army gives the selection sound and nothing more.
    if (!army->unit().isPlayer()) return;

    ObjectMenus::OpenForArmy(army);
    if (army == previous) return;
    // The army's ID serves as the key of its hero's data. Without a row there is no voice, but the
    // menu is already open.
    if (const auto hero = DataSystem::GetData<Orv::Data::HeroJsonData>(army->ID())) {
        _formerSelectVoiceID = AudioSystem::PlayAudio(hero->SelectVoice());
    } else {
        Engine::Log::Warning("無法讀取HeroData:id={}", army->ID());
    }
}

// A castle opens its menu whoever owns it; any other building does so only for its owner.
void WorldViewState::processTapBuilding(const WorldObjectPtr& building) {
    building->SetIsSelectTarget(false);
    if (building->UnitType() == Unit::eCastle) {
        ObjectMenus::OpenForCastle(building);
    } else if (building->unit().isPlayer()) {
        ObjectMenus::OpenForBuilding(building);
    }
}

void WorldViewState::processTapArmyEvent(const IMessage& message) {
    const WorldObjectPtr* army = message.Payload<WorldObjectPtr>();
    // Unlike a tap, this path does not change the selected target.
    if (army && *army && IsActiveAndEnabled()) processTapArmy(*army, WorldObjects().TargetSelect());
}

void WorldViewState::dragMarchEvent(const IMessage& message) {
    const int* hero = message.Payload<int>();
    if (!hero || !IsActiveAndEnabled()) return;
    // An existing selection takes precedence: the hero's id is looked up only when nothing is
    // selected.
    if (!WorldObjects().TargetSelect()) WorldObjects().SetTargetSelect(WorldObjects().GetObjectDataByHeroID(*hero));

    const WorldObjectPtr target = WorldObjects().TargetSelect();
    // Still null means that the lookup found no object for the hero, so the drag goes on with the
    // hero's id alone.
    if (!target) return SwitchState<DemoDraggingArmyState>(DemoDraggingArmyState::Data{*hero});
    Engine::SceneObject* root = target->ModelRoot();
    const ArmyUnit* army = root ? root->GetComponent<ArmyUnit>() : nullptr;
    // A camp stays where it is, and a target without a model is ignored. A model that has no
    // ArmyUnit can still be dragged.
    if (root && !(army && army->isCamp())) SwitchState<DraggingArmyState>(DraggingArmyState::Data{root});
}

void WorldViewState::craftBuildingEvent(const IMessage& message) {
    const WorldCraftState::Data* craft = message.Payload<WorldCraftState::Data>();
    if (!craft || !IsActiveAndEnabled()) return;
    ObjectMenus::Close();
    SwitchState<WorldCraftState>(*craft);
}
