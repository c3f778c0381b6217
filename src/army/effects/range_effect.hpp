#pragma once

#include "data/json_row.hpp"
#include "data/rows/enums.hpp"
#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"

namespace Orv::Data {
class SkillJsonData;
}

// Base of the components that show, on the ground under their object and for two seconds, whom a skill reaches.
class IndicatorOwner : public Engine::Component {
public:
    // In place of the indicator that it holds. A skill for the current target has no shape, and changes nothing.
    void PlayRangeEffect(Orv::Data::SkillTargeting targetType, float range);
    void CloseRangeEffect();
    // For both of the skill's target rows.
    void ShowIndicators(const Orv::Data::SkillJsonData& skill);

    void OnDispose() override { DestroyIndicator(); }

    // None, with a warning, when there is no such skill.
    static Orv::Data::RowPtr<Orv::Data::SkillJsonData> FindSkill(int skillID);

protected:
    virtual bool IsEnemy() const = 0;
    virtual Engine::Quat IndicatorRotation() const = 0;
    void DestroyIndicator();

private:
    Engine::Ref<Engine::SceneObject> _rangeEffect;
};

// A tower's indicators.
class RangeEffect final : public IndicatorOwner {
public:
    void Setup(bool enemy) { isEmeny = enemy; }
    void SetRotation(Engine::Quat value) { rotation = value; }
    // Gives the skill's row.
    Orv::Data::RowPtr<Orv::Data::SkillJsonData> Play(int skillID);

private:
    bool IsEnemy() const override { return isEmeny; }
    Engine::Quat IndicatorRotation() const override { return rotation; }

    bool isEmeny = false;
    Engine::Quat rotation;
};

// The circle within which a confluence spreads its attacks.
class BaseRangeEffect final : public Engine::Component {
public:
    void Setup(Engine::Vec3 pos);
    void Close() { SetEnabled(false); }

    void OnCreate() override { Close(); }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;

private:
    Engine::Ref<Engine::SceneObject> _rangeEffect;
    float _scale = 1;
};
