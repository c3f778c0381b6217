/*
 * Names the two border line shaders and their colour properties, and makes coloured materials from
 * them for the border painters.
 */
#pragma once

#include "engine/render/material.hpp"
#include "terrain/agent_config.hpp"

// The materials of border lines, under "Terrain/Shaders/".
namespace BorderMaterial {

inline constexpr std::string_view kInside = "InSideLineShader";
inline constexpr std::string_view kOutside = "OutSideLineShader";

// The inner colour goes to number 2 and the outer to number 1, against the order of Copy's
// arguments.
inline constexpr std::string_view shaderInSideColor = "_Color2";
inline constexpr std::string_view shaderOutSideColor = "_Color1";

inline std::shared_ptr<Engine::Material> Copy(std::string_view name, Engine::Color inSide, Engine::Color outSide) {
    const std::shared_ptr<Engine::Material> material = AgentConfig::CopyMaterial(name);
    material->SetColor(shaderInSideColor, inSide);
    material->SetColor(shaderOutSideColor, outSide);
    return material;
}

}  // namespace BorderMaterial
