#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json_row.hpp"
#include "engine/navigation/navigation.hpp"
#include "world/map/fog_of_war.hpp"
#include "world/map/line_meshes.hpp"
#include "world/map/pathfinding.hpp"
#include "world/map/territory.hpp"

namespace Engine {
class Renderer;
class SceneObject;
}  // namespace Engine

namespace Orv::Data {

class TerrainJsonData;

// The map of the loaded level: its terrain, navigation mesh and shadow casters, and through its bases the fog, the
// territory and the ribbons. There is one, DataSystem::WorldManager(), and every query answers also while there is no
// level.
class WorldManager : public FogOfWar, public Territory, public LineMeshes {
public:
    // The terrain id of an address that is no hex.
    static constexpr int DATA_UNKNOWN = -1;

    using RendererLists = std::vector<std::vector<Engine::Ref<Engine::Renderer>>>;

    WorldManager() { InitFrontier(); }

    // As it was when new.
    void Init();
    void Release();

    void LoadData() { InitTerritory(); }
    // The terrain renderer shares the record, and may edit it.
    void LoadData(std::shared_ptr<MP_WorldData> level);
    int WorldWidth() const;
    int WorldHeight() const;
    Pathfinding::WorldGrid* SearchGrid() const { return grid_.get(); }

    bool IsIllegal(int x, int y) const;
    // 0 outside the map.
    int GetHexID(int x, int y) const;
    RowPtr<TerrainJsonData> GetHexData(int x, int y) const;
    std::string GetHexName(int x, int y) const;
    // 0 blocks. Any terrain under fog counts as open ground.
    int GetHexMoveCost(int x, int y) const;
    bool IsHexWalkable(int x, int y) const { return GetHexMoveCost(x, y) != 0; }
    // Whatever the fog.
    bool IsHexObstacle(int x, int y) const;

    // A level's mesh is added once; loading it again makes it the one in use.
    void LoadNavMesh(const std::string& levelName);
    void UnLoadNavMesh(const std::string& levelName);
    // The corners after the start, on the ground.
    static std::optional<std::vector<Engine::Vec3>> FindPath(Engine::Vec3 start, Engine::Vec3 end,
                                                             Engine::AreaMask areas = Engine::kAllAreas);

    // By its own renderers or, when it has none, by its descendants'.
    void AddShadowcaster(Engine::SceneObject* object);
    void RemoveShadowcaster(Engine::SceneObject* object);
    // None until there has been a caster.
    const RendererLists* GetShadowRenderers();

    // The territory file and that player's explored ground.
    void LoadDB(int64_t playerId);
    void SaveDB(int64_t playerId) const;
    // Saves for the local player, once there is one.
    void UnloadData() const;
    // For a new stage: nothing of what was explored remains, in memory or on disk.
    void ForgetDiscovery(int64_t playerId);

private:
    struct ShadowCaster {
        Engine::Ref<Engine::SceneObject> object;
        std::vector<Engine::Ref<Engine::Renderer>> renderers;
    };

    std::shared_ptr<MP_WorldData> level_;
    std::unique_ptr<Pathfinding::WorldGrid> grid_;
    std::map<std::string, Engine::NavigationHandle> navigation_;
    std::vector<ShadowCaster> shadowCasters_;
    bool shadowsChanged_ = false;
    std::optional<RendererLists> shadowRenderers_;
};

}  // namespace Orv::Data
