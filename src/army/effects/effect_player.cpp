/*
 * Spawns pooled particle effects, aims them from a reference object to a target, and shapes a
 * projectile's flight by the distance between the two. The three components share the spawn and
 * aim steps but differ in how they let go: EffectPlayer merely drops its handles, so that the
 * effect can end by itself, while the other two hand it back to the pool and lose their setup with
 * it. Aiming needs the reference, the target and a spawned effect, and does nothing until all
 * three are there.
 */
#include "army/effects/effect_player.hpp"

#include "army/formation/army_unit.hpp"
#include "data/data_system.hpp"
#include "data/rows/particle_rows.hpp"
#include "data/rows/skill_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/effects/particle_system.hpp"
#include "net/notifications.hpp"
#include "resources/spawn_system.hpp"
#include "world/objects/world_object_pool.hpp"

using namespace Orv;
using Engine::SceneObject;

namespace {

// Converts the angles of the flight rows, which are in degrees, to radians.
constexpr float kDegreesPerRadian = 57.3f;
constexpr float kCloseDelay = 2;
constexpr std::string_view kInvokeDelayClose = "InvokeDelayClose";
constexpr std::string_view kUpdatePerSecond = "UpdatePerSecond";

}  // namespace

float AimedEffect::duration() const {
    return _effectParticleSystem ? _effectParticleSystem->Settings().duration : 0;
}

float AimedEffect::hitEffectDelay() const {
    return _remotePerformanceJsonData ? _remotePerformanceJsonData->hitParticleDelay() : 0;
}

bool AimedEffect::IsEnemy() const {
    return _formationUnit && _formationUnit->unit() && !_formationUnit->unit().isPlayer();
}

SceneObject* AimedEffect::TargetOf(int uid) {
    const WorldObjectPtr target = WorldObjects().GetObjectData(uid);
    SceneObject* view = target ? target->ModelRoot() : nullptr;
    if (!view) Engine::Log::Warning("BattleEffect:目標為空 id = {}", uid);
    return view;
}

bool AimedEffect::SpawnEffect() {
    _effectParticleRoot = SpawnSystem::SpawnPoolParticle(_effectID, nullptr, _secondParticle);
    if (!_effectParticleRoot) {
        Engine::Log::Warning("錯誤的特效編號 = {}", _effectID);
        SetEnabled(false);
        return false;
    }
    SceneObject& root = *_effectParticleRoot;
    root.SetPosition(_refActor ? _refActor->Position() : Object().Position());
    root.SetRotation(Engine::LookRotation(Object().Forward()));

    // Without a positive remoteID the flight row is null, which makes the hit delay 0 and lets the
    // aim only place and turn the effect.
    const auto row = DataSystem::GetData<Data::ParticleJsonData>(_effectID);
    const bool ranged = row && row->remoteID() > 0;
    _remotePerformanceJsonData =
        ranged ? DataSystem::GetData<Data::RemotePerformanceJsonData>(row->remoteID()) : nullptr;

    const SceneObject& emitter = root.ChildCount() > 0 ? *root.Child(0) : root;
    _effectParticleSystem = _effectParticleRoot.With(emitter.GetComponent<Engine::ParticleSystem>());
    // UpdateProjectileParameter later writes a y velocity and an x rotation; these switches make
    // the particle system apply them.
    if (_effectParticleSystem) {
        Engine::ParticleSettings& settings = _effectParticleSystem->Settings();
        settings.startRotation.separateAxes = true;
        settings.rotationBySpeed.enabled = settings.rotationBySpeed.separateAxes = true;
        settings.velocityOverLifetime.enabled = true;
    }
    return true;
}

void AimedEffect::UpdateProjectileParameter() {
    if (!_targetActor || !_refActor || !_effectParticleRoot) return;
    const Engine::Vec3 toTarget = _targetActor->Position() - _refActor->Position();
    _battleDirection = Engine::LookRotation(toTarget);
    _effectParticleRoot->SetRotation(_battleDirection);
    _effectParticleRoot->SetPosition(_refActor->Position());
    if (!_remotePerformanceJsonData || !_effectParticleSystem) return;

    const Data::RemotePerformanceJsonData& flight = *_remotePerformanceJsonData;
    // Clamping first keeps t within 0 to 1. With limits of 10 and 50, a target 30 away gives
    // distance 30 and t 0.5, and one 80 away gives 50 and 1. If the first angle runs from 0 to 90
    // degrees, t 0.5 gives 45, stored as about 0.785 radians.
    const float distance = Engine::Clamp(glm::length(toTarget), flight.minDistance(), flight.maxDistance());
    const float t = Engine::InverseLerp(flight.minDistance(), flight.maxDistance(), distance);
    Engine::ParticleSettings& settings = _effectParticleSystem->Settings();
    settings.velocityOverLifetime.y = distance;
    settings.rotationBySpeed.x = {Engine::Lerp(flight.minEndAngle01(), flight.maxEndAngle01(), t) / kDegreesPerRadian,
                                  Engine::Lerp(flight.minEndAngle02(), flight.maxEndAngle02(), t) / kDegreesPerRadian};
}

// Drops the handles without despawning, so a running effect plays on. The indicator doesn't come
// from the pool and is destroyed.
void AimedEffect::ForgetEffect() {
    _effectID = 0;
    _effectParticleRoot = nullptr;
    _effectParticleSystem = nullptr;
    _remotePerformanceJsonData = nullptr;
    DestroyIndicator();
}

void AimedEffect::ReturnEffect() {
    // Has to precede ForgetEffect, which clears the handle that the pool is given here.
    if (_effectParticleRoot) SpawnSystem::DespawnPoolObject(_effectParticleRoot, SpawnConfig::PoolType::Particle);
    ForgetEffect();
    _secondParticle = false;
    _refActor = _targetActor = nullptr;
    _formationUnit = nullptr;
}

void EffectPlayer::Setup(FormationUnit* unit, SceneObject* refGO, bool use2ndParticle) {
    SetEnabled(false);
    _formationUnit = unit;
    _refActor = refGO;
    _secondParticle = use2ndParticle;
}

void EffectPlayer::SetFormationUnit(FormationUnit* unit) {
    _formationUnit = unit;
}

void EffectPlayer::SetTargetActor(SceneObject* target) {
    _targetActor = target;
    UpdateProjectileParameter();
}

void EffectPlayer::Play(int effect) {
    Init(effect);
    SetEnabled(true);
}

void EffectPlayer::Init(int effectID) {
    // Has to come before the new id is stored, since it sets `_effectID` to 0. After a failed
    // spawn the second Release does the same, so that effectID() doesn't report an effect that
    // isn't held.
    Release();
    _effectID = effectID;
    SpawnEffect() ? UpdateProjectileParameter() : Release();
}

void EffectPlayer::Release() {
    ForgetEffect();
}

void EffectPlayer::DelayClose() {
    // A repeated call starts the delay anew: calls at 0 and 1 seconds close the player at 3.
    CancelCall(kInvokeDelayClose);
    CallAfter(kInvokeDelayClose, kCloseDelay, [this] { SetEnabled(false); });
}

void EffectPlayer::OnDeactivate() {
    Release();
    CancelCall(kInvokeDelayClose);
}

void CustomEffect::Setup(SceneObject* refGO, int targetID, int effect, bool use2ndParticle) {
    SetTargetID(targetID);
    // Without a target the earlier reference and effect id are kept, and nothing is spawned.
    if (!_targetActor) return;
    _effectID = effect;
    _refActor = refGO;
    _secondParticle = use2ndParticle;
    if (!_effectParticleRoot) SpawnEffect();
}

void CustomEffect::Play() {
    UpdateProjectileParameter();
    if (!_effectParticleRoot) return;
    // Switching the object off and on restarts the effect already held, with no new spawn.
    _effectParticleRoot->SetActive(false);
    _effectParticleRoot->SetActive(true);
}

// Enabling spawns a new effect and plays it once, so `loop` finds nothing to act on.
void BattleEffect::Setup(ArmyUnit* unit, SceneObject* refGO, int targetID, int effect, bool use2ndParticle, bool) {
    // Comes first because OnDeactivate wipes the id, the unit and both actors; after the
    // assignments it would erase the new setup.
    SetEnabled(false);
    _effectID = effect;
    _formationUnit = unit;
    _refActor = refGO;
    _secondParticle = use2ndParticle;
    _targetActor = TargetOf(targetID);
    // Enabling runs OnActivate, which spawns from the fields set above. Without a target the
    // component stays off.
    SetEnabled(_targetActor);
}

void BattleEffect::OnActivate() {
    if (!SpawnEffect()) return;
    if (_effectParticleSystem) _effectParticleSystem->Settings().loop = false;
    // Aims at once and then every second, so the effect follows when the target or the reference
    // moves.
    CallEvery(kUpdatePerSecond, 0, 1, [this] { UpdateProjectileParameter(); });
    MessageSystem::AddListener(BusKey(eNE_SkillS), {this, &BattleEffect::onUseSkill});
}

void BattleEffect::OnDeactivate() {
    ReturnEffect();
    CancelCall(kUpdatePerSecond);
    MessageSystem::RemoveListener(BusKey(eNE_SkillS), {this, &BattleEffect::onUseSkill});
}

void BattleEffect::onUseSkill(const IMessage& message) {
    const auto used = Network::View<NE_SkillS>(message);
    // The address listened to names no user, so the uid check picks out this unit's own skills.
    if (!used || !_formationUnit || _formationUnit->uid() != used->user_uid()) return;
    if (const auto skill = FindSkill(used->skill_id())) ShowIndicators(*skill);
}
