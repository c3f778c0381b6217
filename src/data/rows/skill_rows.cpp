/*
 * Builds a skill's effect list from the three numbered column groups of its row and rolls the
 * chance of each effect.
 */
#include "data/rows/skill_rows.hpp"

#include "engine/base/random.hpp"

namespace Orv::Data {

bool EffectSetData::Dice() const {
    // The second test matters when the roll is exactly 0, which would otherwise pass at
    // probability 0.
    return Engine::Random::Value() <= Probability && Probability > 0;
}

const std::vector<EffectSetData>& EffectSetJsonData::Effects() const {
    if (mEffects) return *mEffects;
    std::vector<EffectSetData> effects;
    const auto add = [&](EffectType type, int thousandths, int param) {
        // A chance of 250 is stored as 0.25.
        if (type != EffectType::Inactive) effects.push_back({type, static_cast<float>(thousandths) * 0.001f, param});
    };
    add(Effect_1(), EffectProbability_1(), EffectParam_1());
    add(Effect_2(), EffectProbability_2(), EffectParam_2());
    add(Effect_3(), EffectProbability_3(), EffectParam_3());
    return mEffects.emplace(std::move(effects));
}

}  // namespace Orv::Data
