#pragma once

#include <optional>

#include "data/json_row.hpp"
#include "data/rows/enums.hpp"

namespace Orv::Data {

// "skill_data": up to two effect sets, each applied to the targets of its own target row.
class SkillJsonData final : public JsonRow {
public:
    int NameStringID() const { return Int("name_id"); }
    std::string Icon() const { return Text("icon"); }
    int Level() const { return Int("skill_lv", 1); }
    int ParticleID() const { return Int("particle_id"); }
    int HitParticleId() const { return Int("hit_particle_id"); }
    int ParticlePosition() const { return Int("particle_location"); }
    // In milliseconds.
    int ShowDamageDelay() const { return Int("show_damage_delay"); }
    int TargetType_1() const { return Int("target_1"); }
    int EffectID_1() const { return Int("effect_set_1"); }
    int TargetType_2() const { return Int("target_2"); }
    int EffectID_2() const { return Int("effect_set_2"); }
};

// "target_data": whom a skill reaches.
class TargetJsonData final : public JsonRow {
public:
    SkillTargeting TargetSelect() const { return static_cast<SkillTargeting>(Int("target_type", 1)); }
    // The radius, in world units.
    int Param_1() const { return Int("para_1"); }
    // The angle of a sector, in degrees.
    int Param_2() const { return Int("para_2"); }
    int MaxTargets() const { return Int("target_limited"); }
};

// One effect of a set.
struct EffectSetData {
    // Rolls for the effect: never at probability 0, always at 1.
    bool Dice() const;

    EffectType Type = EffectType::Inactive;
    float Probability = 0;
    int Param = 0;
};

// "effect_set_data": up to three effects, with their chances in thousandths.
class EffectSetJsonData final : public JsonRow {
public:
    int Arms() const { return Int("effect_distribution"); }
    // How long the set's buffs last.
    int Rounds() const { return Int("effect_continued"); }
    EffectType Effect_1() const { return static_cast<EffectType>(Int("effect_1")); }
    int EffectProbability_1() const { return Int("effect_1_probability", 1000); }
    int EffectParam_1() const { return Int("effect_1_para"); }
    EffectType Effect_2() const { return static_cast<EffectType>(Int("effect_2")); }
    int EffectProbability_2() const { return Int("effect_2_probability", 1000); }
    int EffectParam_2() const { return Int("effect_2_para"); }
    EffectType Effect_3() const { return static_cast<EffectType>(Int("effect_3")); }
    int EffectProbability_3() const { return Int("effect_3_probability", 1000); }
    int EffectParam_3() const { return Int("effect_3_para"); }

    // The effects that are not Inactive, in order.
    const std::vector<EffectSetData>& Effects() const;

private:
    mutable std::optional<std::vector<EffectSetData>> mEffects;
};

}  // namespace Orv::Data
