/*
 * Declares the animation states of units in two forms, as names with their hashes and as an
 * enumeration, and the asset that describes controllers in terms of the latter. An
 * AnimatorControllerInfo holds one list of states for each AnimatorControllerType; GetInfoData
 * leads from the type to the list.
 */
#pragma once

#include <array>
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

// The animation system's hashes of those names.
namespace AnimatorStateNameHashConfig {
int Idle();
int Move();
int Attack();
int Hurt();
int Die();
// Hashes the name Skill01; the zero is left out only here and in Skill2.
int Skill1();
int Skill2();
}  // namespace AnimatorStateNameHashConfig

}  // namespace Orv

// A new kind needs its own list in AnimatorControllerInfo, a line in Describe and a case in
// GetInfoData.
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

// The names stand in the order of the values 0 to 8, so the entry at a state's value is its name:
// entry 6 is "Skill01". A state added to the enumeration needs its name at the same position. The
// unnamed parameter only selects the overload.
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
// Not part of the path that GetInfo asks for, which is "Config/" followed by the name below.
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

    // A list may be empty; GetInfoData then returns a pointer to an empty list, not null.
    States hero;
    States branch;
    States animal;
    States actor;
};
