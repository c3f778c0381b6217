/*
 * Keeps a tower's figure facing its target and plays the shot when its unit uses a skill.
 * BuildingUnit calls Initialize, enables the tower and hands it targets; a call repeated each
 * second does the turning. Skills arrive separately as notifications and set off the attack
 * animation, the range effect and the particle effect. Disabling forgets the target, so it has to
 * be set again afterwards.
 */
#include "army/buildings/defence_tower.hpp"

#include "army/buildings/building_unit.hpp"
#include "army/effects/battle_effects.hpp"
#include "army/effects/range_effect.hpp"
#include "army/sprite/qv2d_controller.hpp"
#include "data/rows/skill_rows.hpp"
#include "net/notifications.hpp"

using namespace Engine;
using namespace Orv;

namespace {

// Starting, checking and cancelling the repeated call all go by this one name.
constexpr std::string_view kInvokeUpdate = "InvokeUpdate";

}  // namespace

void DefenceTower::OnCreate() {
    SetEnabled(false);
    _rangeEffect = Object().GetOrAddComponent<RangeEffect>();
    _effect = Object().GetOrAddComponent<BattleSkillEffect>();
}

void DefenceTower::Initialize(BuildingUnit* buildingUnit, SceneObject* refGO, Qv2DController* spriteController) {
    _buildingUnit = buildingUnit;
    _effectRefPoint = refGO ? refGO : &Object();
    spriteController_ = spriteController;
    if (spriteController_) spriteController_->ChangeDirection(-kForward);
    if (_effect) _effect->Setup(buildingUnit, _effectRefPoint);
}

void DefenceTower::OnActivate() {
    MessageSystem::AddListener(BusKey(eNE_SkillS), {this, &DefenceTower::onUseSkill}, false);
    // A target may have been set while the tower was disabled.
    if (_targetActor) StartTurning();
    _effect->SetEnabled(true);
}

void DefenceTower::OnDeactivate() {
    _skillJsonData = nullptr;
    _targetActor = nullptr;
    if (_effect) _effect->SetEnabled(false);
    MessageSystem::RemoveListener(BusKey(eNE_SkillS), {this, &DefenceTower::onUseSkill}, false);
    CancelCall(kInvokeUpdate);
    Play("idle");
}

void DefenceTower::SetTargetActor(SceneObject* target) {
    // A target that has gone reads as none already, while the tower is still at work on it.
    if (target == _targetActor && (target || !IsCallPending(kInvokeUpdate))) return;
    _targetActor = target;
    if (_effect) _effect->SetTargetActor(target);
    if (target) return StartTurning();
    CancelCall(kInvokeUpdate);
    Play("idle");
}

void DefenceTower::StartTurning() {
    // Begins without delay and repeats each second. A new target during that time keeps the
    // running call instead of adding a second one.
    if (!IsCallPending(kInvokeUpdate)) CallEvery(kInvokeUpdate, 0, 1, [this] { InvokeUpdate(); });
}

void DefenceTower::InvokeUpdate() {
    const bool fighting = _buildingUnit && _buildingUnit->unit() && _buildingUnit->unit()->battle() == Unit::eFighting;
    // Once the fight is over the target is dropped, but the call goes on and plays "idle" until
    // SetTargetActor gets none or the tower is disabled.
    if (!fighting) {
        _targetActor = nullptr;
        Play("idle");
    } else if (_targetActor && spriteController_) {
        spriteController_->ChangeDirection(_targetActor->Position() - Object().Position());
    }
}

void DefenceTower::onUseSkill(const IMessage& message) {
    // The bus carries out removals at its next update, so a message can still come in after
    // disabling. The listener also hears the skills of other units, which the uid check below
    // sorts out.
    if (!IsActiveAndEnabled() || !_buildingUnit) return;
    const auto skill = Network::Read<NE_SkillS>(message);
    if (!skill || skill->user_uid() != _buildingUnit->uid()) return;
    Play("attack");
    _skillJsonData = _rangeEffect->Play(skill->skill_id());
    // Without a skill row the effect keeps the id it had.
    if (_skillJsonData) _effect->SetEffectID(_skillJsonData->ParticleID());
}

void DefenceTower::Play(std::string_view animation) {
    if (spriteController_) spriteController_->Play(animation);
}
