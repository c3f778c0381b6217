#pragma once

#include "army/effects/range_effect.hpp"
#include "core/message.hpp"

class ArmyUnit;
class FormationUnit;
namespace Engine {
class ParticleSystem;
}
namespace Orv::Data {
class RemotePerformanceJsonData;
}

// Base of the components that hold one pooled effect at a reference point and keep it turned to a target. A projectile
// is made to fly as far as that target.
class AimedEffect : public IndicatorOwner {
public:
    // 0 while it holds none.
    int effectID() const { return _effectID; }
    float duration() const;
    // From the shot to the hit.
    float hitEffectDelay() const;
    // The last aim.
    Engine::Quat battleDirection() const { return _battleDirection; }

    void UpdateProjectileParameter();

protected:
    // Of `_effectID`. When there is no such effect it warns, and disables the component.
    bool SpawnEffect();
    void ForgetEffect();
    // Gives the effect back to its pool, and forgets everything that was set up.
    void ReturnEffect();
    // The view of the unit with that uid; none, with a warning, when it is not on the map.
    static Engine::SceneObject* TargetOf(int uid);

    bool IsEnemy() const override;
    Engine::Quat IndicatorRotation() const override { return _battleDirection; }

    Engine::Ref<FormationUnit> _formationUnit;
    Engine::Ref<Engine::SceneObject> _refActor;
    Engine::Ref<Engine::SceneObject> _targetActor;
    int _effectID = 0;
    bool _secondParticle = false;
    // An effect returns to its pool by itself, and may then serve another unit.
    Engine::Spawned<Engine::SceneObject> _effectParticleRoot;
    Engine::Spawned<Engine::ParticleSystem> _effectParticleSystem;

private:
    Engine::Quat _battleDirection;
    Orv::Data::RowPtr<Orv::Data::RemotePerformanceJsonData> _remotePerformanceJsonData;
};

// Plays a new effect at each Play, and leaves the last one to end by itself.
class EffectPlayer final : public AimedEffect {
public:
    void Setup(FormationUnit* unit, Engine::SceneObject* refGO, bool use2ndParticle);
    void SetFormationUnit(FormationUnit* unit);
    void SetTargetActor(Engine::SceneObject* target);

    void Play(int effect);
    void Init(int effectID);
    void Release();
    // Disables the player in two seconds.
    void DelayClose();

    void OnDeactivate() override;
};

// Spawns its effect once, and restarts it on demand.
class CustomEffect final : public AimedEffect {
public:
    void SetTargetID(int uid) { _targetActor = TargetOf(uid); }
    void Setup(Engine::SceneObject* refGO, int targetID, int effect, bool use2ndParticle);
    void Play();

    void OnDeactivate() override { ReturnEffect(); }
};

// An army's effect that lasts while the component is enabled, together with the indicators of that army's skills.
class BattleEffect final : public AimedEffect {
public:
    void Setup(ArmyUnit* unit, Engine::SceneObject* refGO, int targetID, int effect, bool use2ndParticle, bool loop);

    void OnCreate() override { SetEnabled(false); }
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void onUseSkill(const Orv::IMessage& message);
};
