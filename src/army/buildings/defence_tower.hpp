#pragma once

#include <string_view>

#include "core/message.hpp"
#include "data/json_row.hpp"
#include "engine/scene/scene_object.hpp"

class BattleSkillEffect;
class BuildingUnit;
class Qv2DController;
class RangeEffect;
namespace Orv::Data {
class SkillJsonData;
}

// Turns a tower's figure towards its target and has it shoot when the tower uses its skill. It starts disabled.
class DefenceTower final : public Engine::Component {
public:
    // The shots leave from `refGO`, or without one from the tower's foot.
    void Initialize(BuildingUnit* buildingUnit, Engine::SceneObject* refGO, Qv2DController* spriteController);

    Engine::SceneObject* targetActor() const { return _targetActor; }
    void SetTargetActor(Engine::SceneObject* target);

    // Has the form of an animation event's listener. The shot itself comes with the skill.
    void PlayAttackEffect(std::string_view /*animName*/, int /*idx*/) {}

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void StartTurning();
    void InvokeUpdate();
    void onUseSkill(const Orv::IMessage& message);
    void Play(std::string_view animation);

    Engine::Ref<Engine::SceneObject> _effectRefPoint;
    Engine::Ref<Engine::SceneObject> _targetActor;
    Engine::Ref<BuildingUnit> _buildingUnit;
    Engine::Ref<RangeEffect> _rangeEffect;
    Engine::Ref<BattleSkillEffect> _effect;
    Orv::Data::RowPtr<Orv::Data::SkillJsonData> _skillJsonData;
    Engine::Ref<Qv2DController> spriteController_;
};
