#pragma once

#include <span>
#include <string>
#include <vector>

#include "army/sprite/direction_tools.hpp"
#include "data/game_config.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/tween.hpp"
#include "proto/unit.hpp"

class LODAnimatorController;
class Qv2DController;

// One leg of an actor's path. Each matrix leads from the formation's space to the world.
struct MarchData {
    static constexpr float reformDuration = 1;

    Engine::Mat4 reformMat{1};
    Engine::Mat4 targetMat{1};
    Engine::Mat4 battleMat{1};
};

namespace World {

// One soldier or hero on the map. It chases its slot in the formation, the faster the further behind it is.
class Actor : public Engine::Component {
public:
    // The particle row of marching dust.
    static constexpr int spawnMoveFxID = 4;

    virtual void Setup(const std::string& modelPath, bool isHero, Engine::SceneObject* tracingGO,
                       Engine::SceneObject* formationRoot, float speed);

    // A sprite figure, or a model with a LODAnimatorController.
    Engine::SceneObject* model() const { return _model; }
    void SetModel(Engine::SceneObject* model);
    // Its slot.
    Engine::SceneObject* tracingGO() const { return _tracingGO; }

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // A broken actor dies at its next check.
    Orv::Unit::EState state() const { return _state; }
    void SetState(Orv::Unit::EState state) { _state = state; }
    Orv::Unit::EBattle battleState() const { return _battleState; }
    void SetBattleState(Orv::Unit::EBattle state) { _battleState = state; }
    void SetForceDead(bool dead) { _forceDead = dead; }
    // Whether it raises dust while it moves; ignored while it is hidden.
    void SetEnableFX(bool enabled);

    void SetupPositionToTarget();
    void MovingUpdate(float deltaTime);

    // Asking for the current animation changes nothing, except that Play cancels a delayed start.
    void Play(Orv::AnimType animState, Engine::Vec3 hitPosition = {});
    void DelayPlay(Orv::AnimType animState, float delay, Engine::Vec3 hitPosition = {});

    // Glides to where its slot would be if the formation stood at `matrix`.
    Engine::RoutineHandle DoReformForBattle(const Engine::Mat4& matrix);
    Engine::RoutineHandle DoReform(const Engine::Mat4& matrix, Engine::Vec3 localPos, float duration);
    // An actor follows its slot, and so needs no path of its own.
    void DoPath(std::span<const MarchData> /*marchDatas*/, float /*duration*/) {}
    // Each leg takes `duration` seconds, of which the first are spent on reforming.
    Engine::Routine DoPathRoutine(std::vector<MarchData> marchData, float duration);

    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDispose() override { ReturnEffects(); }

private:
    bool IsFighting() const { return _battleState == Orv::Unit::eFighting; }
    void CustomUpdate();
    void Face(Engine::Vec3 direction);
    // Strikes, a little out of step with its neighbours, or stands at ease.
    void Arrive();
    void Play();
    void CancelPlay();
    void Show(Engine::Vec3 hitPosition);

    void RdyToDie();
    void InvokeDisapear(float duration);
    void Disapear() { Object().SetActive(false); }

    void spawnMoveFx();
    void despawnMoveFx();
    void ReturnEffects();

    Engine::Vec3 SlotInFormation() const;
    Engine::Tween GlideTo(Engine::Vec3 target, float duration);
    Engine::Routine Reform(Engine::Vec3 target, float duration);

    // What the moving step reads every frame comes first and together, so that thousands of figures on the move
    // cost as few trips to memory as can be.
    bool _updateMoving = true;
    // Spares the moving step, which asks for an animation every frame, a search of the timed calls.
    bool playPending_ = false;
    Orv::AnimType _currentAnim = Orv::AnimType::idle;
    Orv::Unit::EBattle _battleState = Orv::Unit::ePeace;
    float _speed = 0;
    float _baseSpeed = 1;
    Engine::Vec3 _lastTraceingPos;
    Engine::Ref<Engine::SceneObject> _tracingGO;
    Engine::Ref<Engine::SceneObject> _formationRoot;
    Engine::Ref<Qv2DController> _qv2dController;
    // The figure's directions, and the one it was last turned to while turning it again would change nothing: then
    // a frame that asks for the same direction leaves the figure alone. Playing an animation unsettles it.
    int settledFacing_ = -1;
    Qv::TwoD::DirectionMemo facingMemo_;
    Qv::TwoD::DirectionTools directions_;
    bool directionsCopied_ = false;

    Engine::Ref<LODAnimatorController> _animator;
    bool _isHero = false;
    bool _enableFX = false;
    bool _forceDead = false;
    Orv::Unit::EState _state = Orv::Unit::eIdle;
    Engine::Ref<Engine::SceneObject> _model;
    Engine::Spawned<Engine::SceneObject> moveFx;
    Engine::Spawned<Engine::SceneObject> _deadFx;
    Engine::Vec3 _hitPosition;
    Engine::Tween _pathTween;
    Engine::RoutineHandle _doPathRoutine;
};

}  // namespace World

class Soldier final : public World::Actor {};
