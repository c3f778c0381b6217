#pragma once

#include <vector>

#include "army/effects/effect_player.hpp"

// Base of the two components below: each drives an effect player of its own, and is enabled only while its unit fights.
class UnitEffectDriver : public Engine::Component {
public:
    void Setup(FormationUnit* unit, Engine::SceneObject* refGO);
    FormationUnit* formationUnit() const { return _formationUnit; }
    void SetFormationUnit(FormationUnit* unit);
    void SetTargetActor(Engine::SceneObject* target);
    int effectID() const { return _effectID; }
    void SetEffectID(int id) { _effectID = id; }

    void OnCreate() override;

protected:
    // After Setup or SetFormationUnit.
    virtual void OnUnitChanged() {}

    // How long a unit keeps the hit effects that it was given.
    static constexpr float kHitReleaseTime = 10;

    Engine::Ref<EffectPlayer> _effect;
    Engine::Ref<Engine::SceneObject> _targetActor;
    int _effectID = 0;
    Engine::Ref<FormationUnit> _formationUnit;
};

// Repeats an army's attack effect towards its target, and puts the hit on the target when the shot lands.
class BattleNormalAtkEffect final : public UnitEffectDriver {
public:
    int hitEffectID() const { return _hitEffectID; }
    void SetHitEffectID(int id) { _hitEffectID = id; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void StartRepeating();
    void UpdatePerSecond();
    void InvokeHitEffect() const;

    int _hitEffectID = 0;
    // The effect that the present pace was set for.
    int pacedFor_ = 0;
};

// Shows the skills of its unit: the effect, the hits and the indicators.
class BattleSkillEffect final : public UnitEffectDriver {
public:
    // After its unit's record has changed.
    void FollowUser() { OnUnitChanged(); }
    void OnActivate() override;
    void OnDeactivate() override;

private:
    using Targets = std::vector<Engine::Ref<FormationUnit>>;

    // Skills are sent to their user's address, which it hears while it is enabled: a large war's skills then reach
    // the one effect that shows each instead of every fighting unit's.
    void ListenToUser();
    void OnUnitChanged() override;
    // Empty without a unit or its record.
    std::string UserAddress() const;
    void onUseSkill(const Orv::IMessage& message);
    void PlaySkillEffect(const Orv::Data::SkillJsonData& data, Targets targets);
    void InvokeShowHurtEffect();

    Orv::Data::RowPtr<Orv::Data::SkillJsonData> _skillData;
    Targets _affectTargets;
    // Where it last began to listen; empty if it never did.
    std::string userAddress_;
};
