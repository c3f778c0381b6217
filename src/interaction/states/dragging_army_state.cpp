/*
 * Runs a drag frame by frame, from the first touch to the order it ends in. While a finger is
 * down, each frame finds the ground below it, scrolls the view near the screen's edges, picks a
 * target and redraws the line and rings; the first frame without a touch turns the last ground
 * point and target into a request. The drag for a hero without an army shares these steps, but
 * holds the order back until the player has raised one. Camera control is switched off at the
 * start, and deactivation must run to switch it on again and return the pooled effects.
 */
#include "interaction/states/dragging_army_state.hpp"

#include "army/effects/range_effect.hpp"
#include "army/formation/army_unit.hpp"
#include "army/formation/team_connection.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/game_config.hpp"
#include "data/rows/building_rows.hpp"
#include "engine/input/gestures.hpp"
#include "engine/input/input.hpp"
#include "engine/render/display.hpp"
#include "engine/time/time.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "resources/spawn_system.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/request_command.hpp"
#include "widgets/hud/spawn_troops_widget.hpp"
#include "world/map/world_manager.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;
using Engine::SceneObject;
using Engine::Vec3;
using Orv::Data::Database;

namespace {

// The square of how near the finger a target must stand.
constexpr float kPickRangeSqr = 9;
constexpr float kRingHeight = 1;

// The handle is emptied before the instance goes back to the pool, so returning the same effect
// twice does nothing the second time.
void ReturnEffect(Engine::Spawned<SceneObject>& effect) {
    if (SceneObject* instance = std::exchange(effect, nullptr)) {
        SpawnSystem::DespawnPoolObject(instance, SpawnConfig::PoolType::Particle);
    }
}

int UidOf(const FormationUnit* view) {
    return view && view->unit() ? view->unit()->uid() : 0;
}

}  // namespace

bool CanBeDragged(const WorldObjectData& army) {
    return army.UnitState() != Unit::eBroken && army.UnitState() != Unit::eTransformer;
}

WorldObjectData* DraggingArmyState::Data::targetWorldObjectData() const {
    const FormationUnit* view = target ? target->GetComponent<FormationUnit>() : nullptr;
    return view ? view->worldObjectData() : nullptr;
}

void DraggingArmyState::Describe(Engine::Fields& fields) {
    fields.Add("dragCameraRange", dragCameraRange);
    fields.Add("dragCameraSpeed", dragCameraSpeed);
}

// Clears the target and ground point of the previous drag, since a finger lifted before the first
// swipe step would otherwise give an order with them.
void DraggingArmyState::BeginDrag() {
    Engine::Gestures().ResetFinger(0);
    _cacheTarget = nullptr;
    _castPos.reset();
    MessageSystem::SendMessage(this, WorldCamera::SwitchControlMSG, false);
    dragMark = SpawnSystem::SpawnPoolParticle(GameConfig::FX_fight_point_drag);
}

void DraggingArmyState::OnActivate() {
    const Data* data = DataSource<Data>();
    _target = data ? data->target : nullptr;
    _draggingTargetArmyUnit = _target ? _target->GetComponent<ArmyUnit>() : nullptr;
    BeginDrag();
    _spreadRangeEffect = Object().GetOrAddComponent<BaseRangeEffect>();
}

void DraggingArmyState::OnDeactivate() {
    if (_spreadRangeEffect) _spreadRangeEffect->Close();
    RemoveLine();
    _target = nullptr;
    _draggingTargetArmyUnit = nullptr;
    MessageSystem::SendMessage(this, WorldCamera::SwitchControlMSG, true);
    for (Engine::Spawned<SceneObject>* effect : {&dragMark, &targetRingPlayer, &targetRingEnemy}) ReturnEffect(*effect);
}

void DraggingArmyState::OnFrame() {
    Engine::Gestures().TouchCount() > 0 ? onSwipe() : onEndSwipe();
}

// Checks the army's data as well as its model, because either can go during a drag. Callers must
// return at once on false, as the state has already been finished.
bool DraggingArmyState::DataCheck() {
    const Data* data = DataSource<Data>();
    if (data && data->targetWorldObjectData() && _target) return true;
    Finish(true);
    return false;
}

void DraggingArmyState::onSwipe() {
    if (!DataCheck()) return;
    // Only one line key is kept, so the old line has to go before a new one is added, or it could
    // no longer be removed.
    RemoveLine();
    if (_spreadRangeEffect) _spreadRangeEffect->Close();
    _cacheTarget = nullptr;
    // The ground point is taken before the camera is told to scroll, and everything picked in this
    // step is measured from it.
    const Vec3 ground = *(_castPos = GroundUnder(Engine::Input::PointerPosition()));
    UpdateCameraPos();

    const auto near = [&](Unit::EType kind) {
        return WorldObjects().GetNearestObjectDatasByDist(ground, kind, WorldObjectPool::AnyOwner, kPickRangeSqr);
    };
    WorldObjectList armies = near(Unit::eArmy);
    // The player's own armies are tried first, and the pool's order is kept within each group.
    // With an enemy and an own army both in range, the own one is marked, so the drag means
    // joining it.
    std::ranges::stable_partition(armies, [](const WorldObjectPtr& army) { return army->unit().isPlayer(); });
    // The first kind that can be marked wins and the rest are not tried: armies, then buildings,
    // then the castle.
    if (SelectArmyOnSwipe(armies) || SelectBuildingOnSwipe(near(Unit::eBuilding)) ||
        SelectCastleOnSwipe(
            WorldObjects().GetNearestObjectData(ground, Unit::eCastle, WorldObjectPool::AnyOwner, kPickRangeSqr))) {
        return;
    }
    AddLine(ground);
    DisplayRing(nullptr);
}

// Each edge is tested by itself, so a corner scrolls both ways. On a screen 1920 pixels wide, a
// pointer at x = 1900 is 20 from the right edge, inside the band of 30; at speed 50, a frame of
// 0.02 seconds asks for a move of 1 unit to the right.
void DraggingArmyState::UpdateCameraPos() const {
    const Engine::Vec2 pointer = Engine::Input::PointerPosition();
    const Engine::Vec2 toFarEdges = Engine::Vec2(Engine::Screen::Size()) - pointer;
    const std::pair<float, Vec3> edges[] = {{toFarEdges.x, Engine::kRight},
                                            {pointer.x, -Engine::kRight},
                                            {toFarEdges.y, Engine::kForward},
                                            {pointer.y, -Engine::kForward}};
    for (const auto& [distance, direction] : edges) {
        if (distance >= dragCameraRange) continue;
        MessageSystem::SendMessage(WorldCamera::TranslateMsgID, direction * dragCameraSpeed * Engine::Time::Delta());
    }
}

bool DraggingArmyState::SelectArmyOnSwipe(const WorldObjectList& armies) {
    for (const WorldObjectPtr& army : armies) {
        // The dragged army often lies under the finger itself and must not become its own target.
        if (army->ModelRoot() == _target || !Mark(*army)) continue;
        if (army->TeamID() != Database().PlayerTeamID()) SpreadEffect(army->ModelRoot()->Position());
        return true;
    }
    return false;
}

bool DraggingArmyState::SelectBuildingOnSwipe(const WorldObjectList& buildings) {
    return std::ranges::any_of(buildings, [this](const WorldObjectPtr& building) {
        const auto row = DataSystem::GetData<Orv::Data::BuildingJsonData>(building->ID());
        return row && row->walkable() && Mark(*building);
    });
}

bool DraggingArmyState::SelectCastleOnSwipe(const WorldObjectPtr& castle) {
    return castle && Mark(*castle);
}

// Makes the object the drag's target, with its ring and a line to it. An object without a view
// can't be marked, and the caller goes on to the next candidate.
bool DraggingArmyState::Mark(const WorldObjectData& object) {
    _cacheTarget = object.formationUnit();
    if (!_cacheTarget) return false;
    DisplayRing(&object);
    AddLine(_cacheTarget->Object().Position());
    return true;
}

// The range is shown only if the dragged army is in spreading mode and has members; a lone army
// shows none.
void DraggingArmyState::SpreadEffect(Vec3 pos) {
    const UnitPtr unit = _draggingTargetArmyUnit ? _draggingTargetArmyUnit->unit() : nullptr;
    if (unit && unit->isspreadingtarget() && !unit->members().empty() && _spreadRangeEffect) {
        _spreadRangeEffect->Setup(pos);
    }
}

void DraggingArmyState::AddLine(Vec3 to) {
    _armyLineKey = DataSystem::WorldManager().AddLine(LineStart(), to, _armLineColor);
}

void DraggingArmyState::RemoveLine() {
    if (_armyLineKey != 0) DataSystem::WorldManager().RemoveLine(std::exchange(_armyLineKey, 0));
}

// The ring that doesn't fit goes back to the pool, while one that fits is kept and moved. Going
// from an enemy to an own army returns the enemy ring and spawns the player's; going from one
// enemy to another only moves it.
void DraggingArmyState::DisplayRing(const WorldObjectData* object) {
    const bool own = object && object->unit().isPlayer();
    if (!own) ReturnEffect(targetRingPlayer);
    if (!object || own) ReturnEffect(targetRingEnemy);
    if (dragMark) {
        dragMark->SetActive(!object);
        // The ground point is set by now, because a call without an object comes only from the
        // swipe step, which stores the point first.
        if (!object) dragMark->SetPosition(*_castPos);
    }
    if (!object) return;

    Engine::Spawned<SceneObject>& ring = own ? targetRingPlayer : targetRingEnemy;
    if (!ring) ring = SpawnSystem::SpawnPoolParticle(own ? GameConfig::FX_armytarget01 : GameConfig::FX_armytarget03);
    if (!ring) return;
    ring->SetPosition(object->ModelRoot()->Position() + Engine::kUp * kRingHeight);
    ring->SetActive(true);
}

void DraggingArmyState::onEndSwipe() {
    if (!DataCheck()) return;
    ArmyUnit* army = _target ? _target->GetComponent<ArmyUnit>() : nullptr;
    // Without a ground point no swipe step has run, so the drag ends without an order.
    if (army && _castPos) GiveOrder(*army);
    Finish(true);
}

// Joining is tried first, and it returns before the camp check, so an army in camp can still join
// or attack but isn't sent to bare ground.
void DraggingArmyState::GiveOrder(ArmyUnit& army) const {
    const int uid = UidOf(&army);
    const FormationUnit* target = _cacheTarget;
    const UnitPtr aimedAt = target ? target->unit() : nullptr;
    if (aimedAt && aimedAt->type() == Unit::eArmy && aimedAt->teamid() == Database().PlayerTeamID()) {
        return RequestCommand::SendConflunces(uid, aimedAt->uid());
    }
    if (!target && army.isCamp()) return;

    const TeamConnection* link = army.GetComponent<TeamConnection>();
    // An army with a leader sends a join request with 0 in the leader's place, ahead of its own
    // attack or march.
    if (link && link->leaderUnit()) RequestCommand::SendConflunces(uid, 0);
    if (target) {
        army.AttackTarget(UidOf(target), target->Object().Position());
    } else {
        RequestCommand::SendMarch(uid, ToVector3s(*_castPos), false);
    }
}

int DemoDraggingArmyState::HeroID() const {
    const Data* data = DataSource<Data>();
    return data ? data->heroID : 0;
}

// The base version is not called, as there is no army yet: the dragged object stays empty and the
// line starts at the castle.
void DemoDraggingArmyState::OnActivate() {
    _stopDragging = false;
    BeginDrag();
    _startPoint = Database().GetStrongholdPosByHero(HeroID());
}

void DemoDraggingArmyState::OnFrame() {
    if (!_stopDragging) DraggingArmyState::OnFrame();
}

void DemoDraggingArmyState::onEndSwipe() {
    // Frames go on while the panel is open and no finger is down. Without this flag, each of them
    // would open the panel again.
    _stopDragging = true;
    SpawnTroopsWidget::Create(HeroID(), _startPoint, {this, &DemoDraggingArmyState::OnArmyRaised});
}

void DemoDraggingArmyState::OnArmyRaised(SceneObject* army) {
    // The stage's script may have taken over while the panel was open.
    if (!IsActiveAndEnabled()) return;
    // The base step now gives the order with the target and ground point kept from the last swipe.
    // If no army was raised, it gives none and just finishes the state.
    _target = army;
    DraggingArmyState::onEndSwipe();
}
