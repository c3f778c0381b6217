/*
 * Shows an army marching, fighting, breaking up or changing to and from a camp, one state for
 * each. A state reads its Data when it is activated, starts its timers, effects and widgets there,
 * and takes them down again in OnDeactivate. A state that ends by itself calls Finish, so
 * OnDeactivate has to cope with both a natural end and an interruption. The data or its army may
 * be missing, and is checked before use.
 */
#include "army/formation/team_states.hpp"

#include "army/formation/army_unit.hpp"
#include "army/formation/formation_group.hpp"
#include "army/pooled_effects.hpp"
#include "core/message_system.hpp"
#include "engine/navigation/navigation_agent.hpp"
#include "proto/message_info.hpp"
#include "widgets/hud/camp_widgets.hpp"
#include "world/objects/army_object_data.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Engine;
using namespace Orv;

namespace {

constexpr std::string_view kInvokeUpdate = "InvokeUpdate";
constexpr std::string_view kUpdatePerSecond = "UpdatePerSecond";
constexpr float kCheckSeconds = 0.1f;
constexpr float kArrivalDistance = 0.1f;
constexpr int kTransformFxID = 35;

// None once the army is being deleted.
ArmyObjectData* WorldObjectOf(const ArmyUnit& army) {
    return army.Object().IsDestroyed() ? nullptr : dynamic_cast<ArmyObjectData*>(army.worldObjectData());
}

float LengthFrom(Vec3 start, const std::vector<Vec3>& corners) {
    float length = 0;
    // The exchange yields the previous point and moves start on to this corner. From (0,0,0)
    // through (3,0,0) to (3,0,4) the sum is 3 + 4 = 7; without corners it is 0.
    for (const Vec3 corner : corners) length += glm::distance(std::exchange(start, corner), corner);
    return length;
}

}  // namespace

void TeamStateController::SwitchToDefaultState() {
    SetState<TeamDefaultState>();
}

// ---- Marching

float TeamMarchState::Data::remaindist() const {
    const NavigationAgent* agent = armyUnit ? armyUnit->navigationAgent() : nullptr;
    // Without an agent the distance is 0, which InvokeUpdate takes as arrival, so such a march
    // ends at once.
    return agent ? glm::distance(pos, agent->Position()) : 0;
}

void TeamMarchState::OnActivate() {
    const Data* data = _data();
    // A position at the origin counts as no destination.
    if (!data || !data->armyUnit || data->pos == Vec3()) return Finish(true);
    ArmyUnit& army = *data->armyUnit;

    const bool isPlayer = army.unit() && army.unit().isPlayer();
    endMark =
        SpawnParticleAt(isPlayer ? GameConfig::FX_fight_point_player : GameConfig::FX_fight_point_enemy, data->pos);

    float seconds = 0;
    if (NavigationAgent* agent = army.navigationAgent()) {
        // OnDeactivate leaves the agent stopped, so a new march has to release it first.
        agent->SetStopped(false);
        const bool found = agent->SetDestination(data->pos);
        // The speed check avoids a division by zero; without a path or speed the countdown gets 0.
        // A path of 12 at speed 3 gives 4 seconds.
        if (found && agent->Speed() > 0)
            seconds = LengthFrom(army.Object().Position(), agent->Corners()) / agent->Speed();
    }
    CallEvery(kInvokeUpdate, 0, kCheckSeconds, [this] { InvokeUpdate(); });
    if (ArmyObjectData* object = WorldObjectOf(army)) object->SetMarchCountDown(seconds);
}

void TeamMarchState::InvokeUpdate() {
    // This measures the straight line to the destination and not the rest of the path. Lost data
    // also ends the march.
    if (_data() && _data()->remaindist() > kArrivalDistance) return;
    CancelCall(kInvokeUpdate);
    Finish(true);
}

void TeamMarchState::OnDeactivate() {
    CancelCall(kInvokeUpdate);
    ReturnParticle(endMark);

    const ArmyUnit* army = _data() ? _data()->armyUnit.Get() : nullptr;
    // An army that is broken or has entered a stronghold is left as it is; its agent is not
    // touched.
    if (!army || army->state() == Unit::eBroken || army->state() == Unit::eEnterStronghold) return;
    if (NavigationAgent* agent = army->navigationAgent(); agent && agent->IsOnMesh()) {
        agent->ClearPath();
        agent->SetStopped(true);
    }
}

// ---- Fighting

void TeamBattleState::OnActivate() {
    // The call is virtual, so a camp's override runs on the same timer and keeps it from turning.
    CallEvery(kUpdatePerSecond, 0, 1, [this] { UpdatePerSecond(); });
}

void TeamBattleState::OnDeactivate() {
    CancelCall(kUpdatePerSecond);
}

void TeamBattleState::UpdatePerSecond() {
    const ArmyUnit* army = _data() ? _data()->armyUnit.Get() : nullptr;
    // The target is looked up anew each second from the army's current targetUID, so a change of
    // enemy is followed without a new state.
    const WorldObjectPtr target = army ? WorldObjects().GetObjectData(army->targetUID()) : nullptr;
    if (target && target->ModelRoot()) army->Object().LookAt(target->ModelRoot()->Position());
}

void TeamCounterState::OnActivate() {
    CallEvery(kInvokeUpdate, 0, kCheckSeconds, [this] { InvokeUpdate(); });
}

void TeamCounterState::OnDeactivate() {
    CancelCall(kInvokeUpdate);
}

void TeamBrokenState::OnActivate() {
    const Data* data = DataSource<Data>();
    if (data && data->armyObjectData) data->armyObjectData->DestroyWidget();
}

Routine BrokenArmyTimer::DelayDestroyGroup(float delay, Ref<FormationGroup> group) {
    // The group may be destroyed during the wait, so the reference is tested again afterwards. Its
    // actors are not its children, which is why Reset removes them before the object goes.
    co_await Seconds(delay);
    if (!group) co_return;
    group->Reset();
    group->Object().Destroy();
}

// ---- Between army and camp

void TeamTransformerState::OnActivate() {
    const Data* data = _data();
    if (!data || !data->armyUnit) return;
    ArmyUnit& army = *data->armyUnit;

    // Cleared on each start, so that a former run that was completed cannot make an interrupted
    // one swap the looks.
    _transformDone = false;
    CallAfter("InvokeTransformDone", data->transformCountDown, [this] { InvokeTransformDone(); });
    _effectParticle = SpawnSystem::SpawnPoolParticle(kTransformFxID);
    if (_effectParticle) {
        _effectParticle->SetParent(&army.Object());
        _effectParticle->SetLocalPosition({});
    }
    if (ArmyObjectData* object = WorldObjectOf(army)) {
        object->HideAllUI();
        _countDownWidget = CountDownWidget::Create(*object);
        if (_countDownWidget) _countDownWidget->Setup(data->transformCountDown);
    }
    MessageSystem::AddListener(BusKey(eNE_EndCampingS), {this, &TeamTransformerState::CancelCamping}, false);
}

void TeamTransformerState::InvokeTransformDone() {
    // Must be set before Finish, because OnDeactivate reads it to decide whether the looks are
    // swapped.
    _transformDone = true;
    Finish(true);
}

void TeamTransformerState::CancelCamping(const IMessage&) {
    // The bus may still call a listener that has asked to be removed.
    if (!IsActiveAndEnabled()) return;
    _transformDone = false;
    Finish(true);
}

void TeamTransformerState::OnDeactivate() {
    if (!_data()) return;
    // A copy is needed because the source is dropped on the next line. With the source gone, a
    // repeated call returns at the check above and does not clean up twice.
    const Data data = *_data();
    _dataSource.reset();
    // Stops the pending InvokeTransformDone when the state is interrupted before the countdown
    // ends.
    CancelCalls();

    ArmyUnit* army = data.armyUnit && !data.armyUnit->Object().IsDestroyed() ? data.armyUnit.Get() : nullptr;
    if (army) {
        army->RefreshBattleEffectSetting();
        if (ArmyObjectData* object = WorldObjectOf(*army)) object->RefreshUnitWidget();
    }
    MessageSystem::RemoveListener(BusKey(eNE_EndCampingS), {this, &TeamTransformerState::CancelCamping}, false);
    CountDownWidget::Despawn(std::exchange(_countDownWidget, nullptr));
    ReturnParticle(_effectParticle);

    // The clean-up above runs in either case, the swap after a full countdown alone. With
    // armyToCamp set the army is hidden and the camp shown, unrotated; otherwise the army appears
    // and the camp is hidden.
    if (!army || !_transformDone) return;
    army->SetIsShowUp(!data.armyToCamp);
    if (SceneObject* camp = army->campModel()) {
        camp->SetActive(data.armyToCamp);
        if (data.armyToCamp) camp->SetRotation(Quat());
    }
}
