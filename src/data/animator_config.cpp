/*
 * Hashes the state names for the animation system and provides the asset that lists each
 * controller kind's states. Load fills a new object from YAML by way of the Describe functions,
 * GetInfo asks ResMgr for that asset, and GetInfoData picks one of its four lists.
 */
#include "data/animator_config.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/io/fields.hpp"
#include "resources/res_mgr.hpp"

namespace Orv::AnimatorStateNameHashConfig {

int Idle() {
    return Engine::StateNameHash(AnimatorStateNameConfig::Idle);
}

int Move() {
    return Engine::StateNameHash(AnimatorStateNameConfig::Move);
}

int Attack() {
    return Engine::StateNameHash(AnimatorStateNameConfig::Attack);
}

int Hurt() {
    return Engine::StateNameHash(AnimatorStateNameConfig::Hurt);
}

int Die() {
    return Engine::StateNameHash(AnimatorStateNameConfig::Die);
}

int Skill1() {
    return Engine::StateNameHash(AnimatorStateNameConfig::Skill01);
}

int Skill2() {
    return Engine::StateNameHash(AnimatorStateNameConfig::Skill02);
}

}  // namespace Orv::AnimatorStateNameHashConfig

void AnimatorControllerInfoData::Describe(Engine::Fields& fields) {
    // These strings are the field names that the YAML is read by, so renaming one means changing
    // the asset too.
    fields.Add("self", self);
    fields.Add("exitState", exitState);
    fields.Add("isDefaultState", isDefaultState);
}

void AnimatorControllerInfo::Describe(Engine::Fields& fields) {
    fields.Add("hero", hero);
    fields.Add("branch", branch);
    fields.Add("animal", animal);
    fields.Add("actor", actor);
}

std::shared_ptr<AnimatorControllerInfo> AnimatorControllerInfo::Load(const Engine::ResourceFile& file) {
    auto info = std::make_shared<AnimatorControllerInfo>();
    Engine::Fields::Of(*info).Read(file.ParseYaml());
    return info;
}

std::shared_ptr<AnimatorControllerInfo> AnimatorControllerInfo::GetInfo() {
    // Asks for "Config/AnimatorControllerInfo", without the extension, which kExtensions names.
    return ResMgr::LoadAsset<AnimatorControllerInfo>(
        "Config/" + std::string(AnimatorControllerInfoConfig::animatorControllerInfoAssetName));
}

std::shared_ptr<const AnimatorControllerInfo::States> AnimatorControllerInfo::GetInfoData(AnimatorControllerType type) {
    const auto info = GetInfo();
    if (!info) return nullptr;
    switch (type) {
        case AnimatorControllerType::Hero:
            // The returned pointer refers to the list but shares ownership of the whole asset, so
            // the list lives as long as the caller holds it.
            return {info, &info->hero};
        case AnimatorControllerType::Branch:
            return {info, &info->branch};
        case AnimatorControllerType::Animal:
            return {info, &info->animal};
        case AnimatorControllerType::Actor:
            return {info, &info->actor};
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return nullptr;
}
