/*
 * Maps a skill's targeting shapes to indicator prefabs, and creates, scales, hides and destroys
 * the objects made from them. A skill id leads to its row, that row to two target rows, and each
 * of these to a shape and a range, which becomes the indicator's scale. BaseRangeEffect stands
 * apart from this path: it keeps one circle and shows it for as long as it is enabled.
 */
#include "army/effects/range_effect.hpp"

#include "data/data_system.hpp"
#include "data/rows/skill_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/template.hpp"
#include "resources/res_mgr.hpp"

using namespace Orv;
using Data::SkillTargeting;
using Engine::SceneObject;

namespace {

constexpr std::string_view kSectorIndicator = "Prefab/SkillIndicator/CircleIndicator120";
constexpr std::string_view kCircleIndicator = "Prefab/SkillIndicator/CircleIndicator360";
constexpr float kIndicatorSeconds = 2;
constexpr int kSpreadDistanceParameter = 47;

std::string_view IndicatorOf(SkillTargeting shape) {
    if (shape == SkillTargeting::MultipleTarget_Sector) return kSectorIndicator;
    const bool round = shape == SkillTargeting::MultipleTarget_Circle || shape == SkillTargeting::MultipleAlly;
    // An empty path tells the caller that the shape has no indicator.
    return round ? kCircleIndicator : "";
}

SceneObject* MakeIndicator(std::string_view path, Engine::Quat rotation, float scale) {
    const auto original = ResMgr::LoadAsset<Engine::Template>(path);
    SceneObject* indicator = original ? Engine::Instantiate(*original, {.rotation = rotation}) : nullptr;
    if (indicator) indicator->SetLocalScale(Engine::Vec3(scale));
    return indicator;
}

}  // namespace

Data::RowPtr<Data::SkillJsonData> IndicatorOwner::FindSkill(int skillID) {
    auto skill = DataSystem::GetData<Data::SkillJsonData>(skillID);
    if (!skill) Engine::Log::Warning("技能資料不存在:id={}", skillID);
    return skill;
}

void IndicatorOwner::ShowIndicators(const Data::SkillJsonData& skill) {
    // Both slots go through the one indicator held, so a second shape replaces the first. If the
    // second is CurrentTargetCircle or its row is missing, the first stays.
    for (const auto& [slot, targetId] : {std::pair(1, skill.TargetType_1()), std::pair(2, skill.TargetType_2())}) {
        if (const auto target = DataSystem::GetData<Data::TargetJsonData>(targetId)) {
            PlayRangeEffect(target->TargetSelect(), static_cast<float>(target->Param_1()));
        } else {
            Engine::Log::Warning("錯誤的TargetJsonData : TargetType_{} = {}", slot, targetId);
        }
    }
}

void IndicatorOwner::PlayRangeEffect(SkillTargeting targetType, float range) {
    if (targetType == SkillTargeting::CurrentTargetCircle) return;
    DestroyIndicator();
    const std::string_view path = IndicatorOf(targetType);
    if (path.empty()) return;
    // An enemy's sector, for instance, loads the 120 path with "e" at its end.
    _rangeEffect = MakeIndicator(fmt::format("{}{}", path, IsEnemy() ? "e" : ""), IndicatorRotation(), range);
    if (!_rangeEffect) return;
    _rangeEffect->SetPosition(Object().Position());
    CallAfter("CloseRangeEffect", kIndicatorSeconds, [this] { CloseRangeEffect(); });
}

void IndicatorOwner::CloseRangeEffect() {
    // Only hides it; the object stays held until the next indicator replaces it or
    // DestroyIndicator removes it.
    if (_rangeEffect) _rangeEffect->SetActive(false);
}

void IndicatorOwner::DestroyIndicator() {
    // The exchange empties the reference, so a second call finds nothing to destroy.
    if (SceneObject* indicator = std::exchange(_rangeEffect, nullptr)) indicator->Destroy();
}

Data::RowPtr<Data::SkillJsonData> RangeEffect::Play(int skillID) {
    auto skill = FindSkill(skillID);
    if (skill) ShowIndicators(*skill);
    return skill;
}

void BaseRangeEffect::Setup(Engine::Vec3 pos) {
    // Enabling creates the circle on first use, so it has to come before the placing.
    SetEnabled(true);
    if (_rangeEffect) _rangeEffect->SetPosition(pos);
}

void BaseRangeEffect::OnActivate() {
    // Later activations reuse the circle and its scale; if the load failed, the next activation
    // tries again.
    if (!_rangeEffect) {
        _scale = DataSystem::ParameterFloat(kSpreadDistanceParameter);
        _rangeEffect = MakeIndicator(kCircleIndicator, {}, _scale);
    }
    if (_rangeEffect) _rangeEffect->SetActive(true);
}

void BaseRangeEffect::OnDeactivate() {
    if (_rangeEffect) _rangeEffect->SetActive(false);
}

// Deactivation only hides the circle, so it has to be destroyed here.
void BaseRangeEffect::OnDispose() {
    if (_rangeEffect) _rangeEffect->Destroy();
}
