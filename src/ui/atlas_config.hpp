/*
 * Keeps the atlas and sprite names as compile-time views over string literals, so they own no
 * memory and stay valid for the whole run. GetSpriteName returns one of the resource icons among
 * them.
 */
#pragma once

#include <string_view>

namespace Orv {
// Declared without its enumerators, which is enough to pass a kind by value; code that names a
// kind needs the full definition.
enum class Resource;
}

// The names of the atlases, and of the icons that code asks for.
namespace Orv::AtlasConfig {

inline constexpr std::string_view Character = "Character";
inline constexpr std::string_view Common = "Common";
inline constexpr std::string_view Item = "Item";

inline constexpr std::string_view HPSprite = "i_info_hp";
inline constexpr std::string_view DEFSprite = "i_info_def";
inline constexpr std::string_view ATKSprite = "i_info_atk";
inline constexpr std::string_view ATKDistSprite = "i_info_atkdistance";
inline constexpr std::string_view ATKSpeedSprite = "i_info_atkspeed";
inline constexpr std::string_view DamageRangeSprite = "i_info_atkrange";
// An alias, so changing the damage range icon changes this one as well.
inline constexpr std::string_view HeroInfo_AtkRangeSprite = DamageRangeSprite;
inline constexpr std::string_view GoldSprite = "i_resource_gold";
inline constexpr std::string_view WoodSprite = "i_resource_wood";
inline constexpr std::string_view FoodSprite = "i_resource_food";
inline constexpr std::string_view StoneSprite = "i_resource_stone";
inline constexpr std::string_view DiamondSprite = "i_resource_gem";
inline constexpr std::string_view ClockSprite = "i_clock";

// Empty for a kind without an icon.
std::string_view GetSpriteName(Resource resource);

}  // namespace Orv::AtlasConfig
