#pragma once

#include <memory>
#include <string_view>

#include "engine/io/resources.hpp"

namespace Engine {
class Material;
}

class AgentConfig {
public:
    static constexpr float WORLD_SCALE = 5.0f;
    static constexpr std::string_view BUILDING_POOL_NAME = "BuildingSpawn";
    static constexpr std::string_view BUILDING_PATH_PREFIX = "Prefab/Building/";
    static constexpr std::string_view BUILDING_UPGRADING_PATH_PREFIX = "Prefab/Building/Upgrading/";
    static constexpr int ROTATE_DIRECTION = 16;
    static constexpr float ROTATE_ANGLE = 22.5f;
    static constexpr float INV_ROTATE_ANGLE = 1 / ROTATE_ANGLE;

    // A built-in resource; none when it is missing.
    template <class T>
    static std::shared_ptr<T> LoadResources(std::string_view path) {
        return Engine::Resources::Load<T>(path);
    }

    // Lets go of it; the resource store frees what nobody holds when it next tidies up.
    template <class T>
    static void UnLoadResources(std::shared_ptr<T>& res) {
        res.reset();
    }

    // An own copy of "Terrain/Shaders/<name>". One that is missing is logged, and the copy draws nothing.
    static std::shared_ptr<Engine::Material> CopyMaterial(std::string_view name);
};
