#pragma once

#include <string_view>

namespace Orv {

namespace LayerNameConfig {
inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view Discover = "Discover";
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view Terrain = "Terrain";
inline constexpr std::string_view Effect = "Effect";
inline constexpr std::string_view Projection = "ParticleProjection";
inline constexpr std::string_view Street = "Street";
inline constexpr std::string_view UIPreview3D = "UIPreview3D";
inline constexpr std::string_view OnlyOne = "OnlyOne";
inline constexpr std::string_view Team = "Team";
}  // namespace LayerNameConfig

// The numbers of those layers, each looked up when it is first asked for.
namespace LayerConfig {
int Default();
int Discover();
int Water();
int Terrain();
int Effect();
int Projection();
int Street();
int UIPreview3D();
int OnlyOne();
int Team();
}  // namespace LayerConfig

}  // namespace Orv
