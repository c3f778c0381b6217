/*
 * Keeps one figure at its place in a formation: the slot object moves, and the figure follows it.
 * A timed check compares the slot with the position last chased and sets a flag; the frame step
 * walks while that flag is set and clears it on arrival. Animations start through Show, which also
 * raises or stops the dust. A broken or doomed actor leaves this cycle, dies after a random delay
 * and is hidden. Reforming and path routines move the object by tweens instead, from a position
 * kept in the formation's own space.
 */
#include "army/formation/actor.hpp"

#include "army/formation/character_model.hpp"
#include "army/pooled_effects.hpp"
#include "army/sprite/qv2d_controller.hpp"
#include "data/data_system.hpp"
#include "engine/base/random.hpp"
#include "engine/time/time.hpp"
#include "resources/res_mgr.hpp"
#include "world/map/world_manager.hpp"

using namespace Engine;
using namespace Orv;

namespace World {
namespace {

constexpr std::string_view kCustomUpdate = "CustomUpdate";
constexpr std::string_view kPlay = "Play";
constexpr float kCheckSeconds = 0.2f;
// A slot that has moved less than this lets its actor rest.
constexpr float kSlotTolerance = 0.001f;
constexpr float kArrivalDistance = 0.01f;
constexpr int kDeathFxID = 21;
constexpr float kCorpseSeconds = 2;

// Keeps a line from striking, or falling, as one man.
float Stagger() {
    return Random::Range(0.0f, 0.5f);
}

}  // namespace

void Actor::Setup(const std::string& modelPath, bool isHero, SceneObject* tracingGO, SceneObject* formationRoot,
                  float speed) {
    _speed = speed;
    _tracingGO = tracingGO;
    _formationRoot = formationRoot;
    _isHero = isHero;
    const auto original = ResMgr::LoadAsset<Template>(modelPath);
    SetModel(original ? Instantiate(*original, {.parent = &Object()}) : nullptr);
    if (_isHero) DataSystem::WorldManager().AddShadowcaster(&Object());
}

void Actor::SetModel(SceneObject* model) {
    _model = model;
    _qv2dController = model ? model->GetComponent<Qv2DController>() : nullptr;
    _animator = model ? model->GetComponent<LODAnimatorController>() : nullptr;
    // Both belong to the previous figure: a stale facing could make Face skip the new one's first
    // turn, and its directions have to be copied again.
    settledFacing_ = -1;
    directionsCopied_ = false;
}

void Actor::OnActivate() {
    if (_isHero) DataSystem::WorldManager().AddShadowcaster(&Object());
    CallEvery(kCustomUpdate, 0, kCheckSeconds, [this] { CustomUpdate(); });
}

void Actor::OnDeactivate() {
    CancelCall(kCustomUpdate);
    if (_isHero) DataSystem::WorldManager().RemoveShadowcaster(&Object());
    ReturnEffects();
}

// ---- Chasing the slot

void Actor::SetupPositionToTarget() {
    if (_tracingGO) Object().SetPosition(_tracingGO->Position());
}

void Actor::CustomUpdate() {
    if (_state == Unit::eBroken || _forceDead) {
        CallAfter("RdyToDie", Stagger(), [this] { RdyToDie(); });
        _updateMoving = false;
        // Without this the next check, 0.2 seconds later, would schedule the death again.
        CancelCall(kCustomUpdate);
    } else if (_tracingGO && glm::distance(_lastTraceingPos, _tracingGO->Position()) > kSlotTolerance) {
        // The comparison is with the position last chased, not with the last check, so a slow
        // drift adds up until it passes the tolerance.
        _updateMoving = true;
    }
}

void Actor::OnFrame() {
    MovingUpdate(Time::Delta());
}

void Actor::MovingUpdate(float deltaTime) {
    if (!_updateMoving || !_tracingGO) return;
    SceneObject& self = Object();
    if (!self.ActiveSelf()) self.SetActive(true);

    _lastTraceingPos = _tracingGO->Position();
    const Vec3 way = _lastTraceingPos - self.Position();
    const float distance = glm::length(way);
    // The pace grows with the gap but never falls below _baseSpeed, so the last stretch does not
    // drag on. With _speed 2 and a gap of 4 it is max(8, 1) = 8 units a second, a step of 0.8 in a
    // 0.1 second frame; with a gap of 0.2 it is max(0.4, 1) = 1.
    const Vec3 step = Normalized(way) * std::max(distance * _speed, _baseSpeed) * deltaTime;
    if (_formationRoot) Face(IsFighting() ? _formationRoot->Forward() : way);

    // A step longer than the gap would carry the figure past its slot and back again, so it lands
    // exactly on it.
    if (distance <= kArrivalDistance || glm::length(step) > distance) {
        self.SetPosition(_lastTraceingPos);
        _updateMoving = false;
        Arrive();
    } else {
        self.SetPosition(self.Position() + step);
        Play(AnimType::move);
    }
}

void Actor::Face(Vec3 direction) {
    if (Qv2DController* figure = _qv2dController) {
        if (settledFacing_ >= 0 && facingMemo_.Of(directions_, direction.x, direction.z) == settledFacing_) return;
        figure->ChangeDirection(direction);
        settledFacing_ = figure->Faces(figure->turnedTo()) ? figure->turnedTo() : -1;
        // The figure's directions are known once it has its animations, and do not change after.
        if (settledFacing_ >= 0 && !std::exchange(directionsCopied_, true)) {
            directions_ = figure->directions();
            facingMemo_.Forget();
        }
    } else if (direction != Vec3()) {
        Object().SetRotation(LookRotation(direction));
    }
}

void Actor::Arrive() {
    IsFighting() ? DelayPlay(AnimType::attack, Stagger()) : Play(AnimType::idle);
}

// ---- Animation

void Actor::Play(AnimType animState, Vec3 hitPosition) {
    CancelPlay();
    if (animState == _currentAnim) return;
    _currentAnim = animState;
    Show(hitPosition);
}

void Actor::DelayPlay(AnimType animState, float delay, Vec3 hitPosition) {
    if (animState == _currentAnim) return;
    // Set at once, though the figure changes only when the delay is over, so a repeated request
    // does not restart the wait.
    _currentAnim = animState;
    _hitPosition = hitPosition;
    CancelPlay();
    playPending_ = true;
    CallAfter(kPlay, delay, [this] { Play(); });
}

void Actor::Play() {
    CancelPlay();
    Show(_hitPosition);
}

void Actor::CancelPlay() {
    if (std::exchange(playPending_, false)) CancelCall(kPlay);
}

void Actor::Show(Vec3 hitPosition) {
    const std::string_view name = GameConfig::AnimName[static_cast<size_t>(_currentAnim)];
    settledFacing_ = -1;
    if (_qv2dController) {
        _qv2dController->Play(name);
    } else if (_animator) {
        // The target goes in first, because the animation's events read it when they launch a
        // projectile.
        _animator->SetAnimatorEventParticelTargetUID(hitPosition);
        _animator->Play(name);
    }
    _currentAnim == AnimType::move ? spawnMoveFx() : despawnMoveFx();
}

// ---- Death and dust

void Actor::RdyToDie() {
    Play(AnimType::die);
    ReturnParticle(_deadFx);
    // One that was hidden meanwhile falls unseen.
    if (IsActiveAndEnabled()) _deadFx = SpawnParticleAt(kDeathFxID, Object().Position());
    if (_deadFx) _deadFx->SetRotation(Object().Rotation());
    InvokeDisapear(kCorpseSeconds);
}

void Actor::InvokeDisapear(float duration) {
    CallAfter("Disapear", duration, [this] { Disapear(); });
}

void Actor::SetEnableFX(bool enabled) {
    if (!Object().ActiveInHierarchy()) return;
    _enableFX = enabled;
    if (!enabled) despawnMoveFx();
}

void Actor::spawnMoveFx() {
    if (!_enableFX || moveFx) return;
    moveFx = SpawnParticleAt(spawnMoveFxID, Object().Position());
    if (!moveFx) return;
    moveFx->SetParent(&Object());
    moveFx->SetRotation(Object().Rotation());
}

void Actor::despawnMoveFx() {
    ReturnParticle(moveFx);
}

void Actor::ReturnEffects() {
    despawnMoveFx();
    ReturnParticle(_deadFx);
}

// ---- Gliding

Vec3 Actor::SlotInFormation() const {
    const Vec3 slot = _tracingGO ? _tracingGO->Position() : Object().Position();
    return _formationRoot ? _formationRoot->InverseTransformPoint(slot) : slot;
}

Tween Actor::GlideTo(Vec3 target, float duration) {
    return Tweens::Path(Object(), {target}, duration, Tweens::Facing::AlongPath).Eased(Ease::Linear);
}

RoutineHandle Actor::DoReformForBattle(const Mat4& matrix) {
    // Leaves a glide under way alone and returns an empty handle, whereas DoReform replaces it.
    if (_pathTween.IsAlive()) return {};
    return DoReform(matrix, SlotInFormation(), MarchData::reformDuration);
}

RoutineHandle Actor::DoReform(const Mat4& matrix, Vec3 localPos, float duration) {
    if (!Object().ActiveInHierarchy()) return {};
    _pathTween.Kill();
    _doPathRoutine.Stop();
    // The 1 as fourth component lets the matrix's translation apply. A localPos of (2, 0, 1) under
    // a matrix that only moves by (50, 0, 0) gives (52, 0, 1).
    _doPathRoutine = StartRoutine(Reform(Vec3(matrix * Vec4(localPos, 1)), duration));
    return _doPathRoutine;
}

Routine Actor::Reform(Vec3 target, float duration) {
    _pathTween = GlideTo(target, duration);
    co_await _pathTween;
    _pathTween = {};
    _doPathRoutine = {};
}

Routine Actor::DoPathRoutine(std::vector<MarchData> marchData, float duration) {
    // Taken once, so every leg places the same spot of the formation even if the slot moves
    // meanwhile.
    const Vec4 localPos(SlotInFormation(), 1);
    Play(AnimType::move);
    for (const MarchData& leg : marchData) {
        co_await GlideTo(Vec3(leg.reformMat * localPos), MarchData::reformDuration);
        const Vec3 target(leg.targetMat * localPos);
        // A duration of 5 gives 1 second to reform and 4 to march, so it has to be above 1.
        co_await GlideTo(target, duration - MarchData::reformDuration);
        // The next check then compares the slot with the end of this leg, and finds no reason to
        // chase it if it stands there.
        _lastTraceingPos = target;
    }
    Arrive();
    _doPathRoutine = {};
}

}  // namespace World
