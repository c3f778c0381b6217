/*
 * Loads a terrain material by name and hands out a clone, so that inputs set on it do not reach
 * the shared original.
 */
#include "terrain/agent_config.hpp"

#include "engine/base/log.hpp"
#include "engine/render/material.hpp"

std::shared_ptr<Engine::Material> AgentConfig::CopyMaterial(std::string_view name) {
    const std::string path = "Terrain/Shaders/" + std::string(name);
    if (const auto original = LoadResources<Engine::Material>(path)) return original->Clone();
    Engine::Log::Error("{}: there is no such material", path);
    return std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>());
}
