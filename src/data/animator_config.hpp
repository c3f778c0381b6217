#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/io/resources.hpp"

namespace Engine {
class Fields;
}

namespace Orv {

// The states of a unit's animation controller.
namespace AnimatorStateNameConfig {
inline constexpr std::string_view Idle = "idle";
inline constexpr std::string_view Move = "move";
inline constexpr std::string_view Attack = "attack";
inline constexpr std::string_view Hurt = "hurt";
inline constexpr std::string_view Die = "die";
inline constexpr std::string_view Skill01 = "skill01";
inline constexpr std::string_view Skill02 = "skill02";
}  // namespace AnimatorStateNameConfig

namespace AnimatorStateNameHashConfig {

// FNV-1a, so the same in every run.
constexpr int Of(std::string_view stateName) {
    uint32_t hash = 2166136261u;
    for (const char letter : stateName) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    return static_cast<int>(hash);
}

inline constexpr int Idle = Of(AnimatorStateNameConfig::Idle);
inline constexpr int Move = Of(AnimatorStateNameConfig::Move);
inline constexpr int Attack = Of(AnimatorStateNameConfig::Attack);
inline constexpr int Hurt = Of(AnimatorStateNameConfig::Hurt);
inline constexpr int Die = Of(AnimatorStateNameConfig::Die);
inline constexpr int Skill1 = Of(AnimatorStateNameConfig::Skill01);
inline constexpr int Skill2 = Of(AnimatorStateNameConfig::Skill02);

}  // namespace AnimatorStateNameHashConfig
}  // namespace Orv

enum class AnimatorControllerType { Hero = 0, Branch = 1, Animal = 2, Actor = 3 };

enum class AnimatorControllerState {
    None = 0,
    Idle = 1,
    Move = 2,
    Attack = 3,
    Hurt = 4,
    Die = 5,
    Skill01 = 6,
    Skill02 = 7,
    Working = 8
};

constexpr auto EnumNames(AnimatorControllerState) {
    return std::to_array({"None", "Idle", "Move", "Attack", "Hurt", "Die", "Skill01", "Skill02", "Working"});
}

// One state of a controller.
struct AnimatorControllerInfoData {
    void Describe(Engine::Fields& fields);

    AnimatorControllerState self = AnimatorControllerState::None;
    AnimatorControllerState exitState = AnimatorControllerState::None;
    bool isDefaultState = false;
};

namespace AnimatorControllerInfoConfig {
inline constexpr std::string_view animatorControllerInfoAssetPath = "Assets/Resources/Config/";
inline constexpr std::string_view animatorControllerInfoAssetName = "AnimatorControllerInfo";
}  // namespace AnimatorControllerInfoConfig

// The states of each kind of controller.
struct AnimatorControllerInfo final : Engine::Asset {
    using States = std::vector<AnimatorControllerInfoData>;

    static constexpr std::string_view kExtensions = "yaml";
    static std::shared_ptr<AnimatorControllerInfo> Load(const Engine::ResourceFile& file);

    // None when the asset is missing, or the type unknown.
    static std::shared_ptr<AnimatorControllerInfo> GetInfo();
    static std::shared_ptr<const States> GetInfoData(AnimatorControllerType type);

    void Describe(Engine::Fields& fields);

    States hero;
    States branch;
    States animal;
    States actor;
};
