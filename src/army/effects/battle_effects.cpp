#include "army/effects/battle_effects.hpp"

#include "army/formation_unit.hpp"
#include "data/rows/skill_rows.hpp"
#include "net/notifications.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;

namespace {

constexpr std::string_view kUpdatePerSecond = "UpdatePerSecond";
constexpr std::string_view kInvokeHitEffect = "InvokeHitEffect";

// A skill row's particle_location.
enum class Placement { User = 0, Allies = 1, Targets = 2, UserAndTarget = 3, UserAndOtherTarget = 4 };

}  // namespace

void UnitEffectDriver::OnCreate() {
    _effect = Object().AddComponent<EffectPlayer>();
    SetEnabled(false);
}

void UnitEffectDriver::Setup(FormationUnit* unit, Engine::SceneObject* refGO) {
    _formationUnit = unit;
    if (_effect) _effect->Setup(unit, refGO, false);
    OnUnitChanged();
}

void UnitEffectDriver::SetFormationUnit(FormationUnit* unit) {
    _formationUnit = unit;
    if (_effect) _effect->SetFormationUnit(unit);
    OnUnitChanged();
}

void UnitEffectDriver::SetTargetActor(Engine::SceneObject* target) {
    _targetActor = target;
    if (_effect) _effect->SetTargetActor(target);
}

void BattleNormalAtkEffect::OnActivate() {
    if (_effect) _effect->SetEnabled(true);
    pacedFor_ = 0;
    StartRepeating();
}

void BattleNormalAtkEffect::OnDeactivate() {
    if (_effect) _effect->SetEnabled(false);
    CancelCall(kUpdatePerSecond);
}

void BattleNormalAtkEffect::StartRepeating() {
    CancelCall(kUpdatePerSecond);
    CallEvery(kUpdatePerSecond, 0, std::max(1.0f, _effect ? _effect->duration() : 0), [this] { UpdatePerSecond(); });
}

void BattleNormalAtkEffect::UpdatePerSecond() {
    if (!_effect) return;
    _effect->Play(_effectID);
    CancelCall(kInvokeHitEffect);
    CallAfter(kInvokeHitEffect, _effect->hitEffectDelay(), [this] { InvokeHitEffect(); });
    if (std::exchange(pacedFor_, _effectID) != _effectID) StartRepeating();
}

void BattleNormalAtkEffect::InvokeHitEffect() const {
    if (FormationUnit* target = _targetActor ? _targetActor->GetComponent<FormationUnit>() : nullptr) {
        target->AddPartical(_hitEffectID, {}, kHitReleaseTime);
    }
}

void BattleSkillEffect::OnActivate() {
    ListenToUser();
    if (_effect) _effect->SetEnabled(true);
}

void BattleSkillEffect::OnDeactivate() {
    // The address is kept: an addition still waiting for the bus's update outlives this removal, and the next listening
    // takes it away.
    if (!userAddress_.empty()) {
        MessageSystem::RemoveListenerFor(userAddress_, BusKey(eNE_SkillS), {this, &BattleSkillEffect::onUseSkill},
                                         false);
    }
    if (_effect) _effect->SetEnabled(false);
}

void BattleSkillEffect::OnUnitChanged() {
    if (IsActiveAndEnabled() && UserAddress() != userAddress_) ListenToUser();
}

// A unit without a record uses no skills, and listening for it would be left behind when a record comes in the same
// frame.
std::string BattleSkillEffect::UserAddress() const {
    const int uid = _formationUnit ? _formationUnit->uid() : 0;
    return uid != 0 ? Network::TroopAddress(uid) : std::string();
}

// Listens anew, at the address of the record that the unit holds now. The bus makes these changes at its next update,
// removals first, so a removal never undoes an addition of the same frame: each addition comes with a removal that
// undoes one left from before.
void BattleSkillEffect::ListenToUser() {
    const MessageHandler handler{this, &BattleSkillEffect::onUseSkill};
    std::string address = UserAddress();
    if (!userAddress_.empty() && userAddress_ != address) {
        MessageSystem::RemoveListenerFor(userAddress_, BusKey(eNE_SkillS), handler, false);
    }
    userAddress_ = std::move(address);
    if (userAddress_.empty()) return;
    MessageSystem::RemoveListenerFor(userAddress_, BusKey(eNE_SkillS), handler, false);
    MessageSystem::AddListenerFor(userAddress_, BusKey(eNE_SkillS), handler, false);
}

void BattleSkillEffect::onUseSkill(const IMessage& message) {
    if (!IsActiveAndEnabled() || !_formationUnit || !_effect) return;
    // The unit may have been given another record since it began to listen.
    const auto used = Network::View<NE_SkillS>(message);
    if (!used || _formationUnit->uid() != used->user_uid()) return;
    _skillData = IndicatorOwner::FindSkill(used->skill_id());
    if (!_skillData) return;

    Targets targets;
    for (const SkillResult& result : used->targets()) {
        const WorldObjectPtr object = WorldObjects().GetObjectData(result.uid());
        const Engine::Ref<FormationUnit> view = object ? object->formationUnit() : nullptr;
        if (view && std::find(targets.begin(), targets.end(), view.Get()) == targets.end()) targets.push_back(view);
    }
    PlaySkillEffect(*_skillData, std::move(targets));
    _effect->ShowIndicators(*_skillData);
}

void BattleSkillEffect::PlaySkillEffect(const Data::SkillJsonData& data, Targets targets) {
    if (data.ParticleID() <= 0) return;
    _effect->Release();
    _affectTargets.clear();

    switch (static_cast<Placement>(data.ParticlePosition())) {
        case Placement::User:
            return _effect->Play(data.ParticleID());
        case Placement::UserAndOtherTarget:
            std::erase(targets, _formationUnit.Get());
            [[fallthrough]];
        case Placement::UserAndTarget: {
            _effect->Play(data.ParticleID());
            const int attacked = _formationUnit->unit()->attacktargetuid();
            std::erase_if(targets, [attacked](const FormationUnit* target) { return target->uid() != attacked; });
            break;
        }
        case Placement::Allies:
        case Placement::Targets:
            break;
        default:
            return;
    }
    _affectTargets = std::move(targets);
    CallAfter("InvokeShowHurtEffect", _effect->hitEffectDelay(), [this] { InvokeShowHurtEffect(); });
}

void BattleSkillEffect::InvokeShowHurtEffect() {
    if (!_skillData || !_effect) return;
    for (FormationUnit* target : std::exchange(_affectTargets, {})) {
        if (target) target->AddPartical(_skillData->HitParticleId(), _effect->battleDirection(), kHitReleaseTime);
    }
}
