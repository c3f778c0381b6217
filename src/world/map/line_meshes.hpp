#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/render/mesh.hpp"
#include "world/hex/hex_types.hpp"

class WorldObjectData;

namespace Orv::Data {

// The flat ribbons on the map, 1 unit wide: the line of a drag, the links of a selected team and the ways of marching
// armies. Each mesh is refilled in place, so whoever draws it binds it once. u runs along a ribbon in world units and v
// across it.
class LineMeshes {
public:
    using MeshPtr = std::shared_ptr<Engine::Mesh>;

    static inline const Engine::Color PATH_MYSELF{0.11f, 1, 0.11f, 1};
    static inline const Engine::Color PATH_TEAM{0.11f, 1, 1, 1};
    static inline const Engine::Color PATH_ENEMY{1, 0.11f, 0.11f, 1};

    struct LineData {
        Engine::Vec3 Start;
        Engine::Vec3 End;
        Engine::Color Color;
    };

    struct LinkData {
        int startUID = 0;
        int endUID = 0;
        Engine::Color color;
    };

    struct StraightMeshes {
        MeshPtr line;
        // Stays empty.
        MeshPtr point;
    };

    // Adding gives a key, or 0 when nothing was added. Removing is false only after the release.

    // The ends are moved to whole units on the ground.
    int AddLine(Engine::Vec3 start, Engine::Vec3 end, Engine::Color color);
    int AddLine(Vector2i start, Vector2i end, Engine::Color color);
    bool RemoveLine(int key);
    StraightMeshes GetStraightData();
    // Does nothing unless a line was added or removed.
    void BuildStraightData();

    // Between two objects of the registry, in the colour of the first.
    int AddLink(int startUID, int endUID);
    bool RemoveLink(int key);
    MeshPtr GetLinkData();
    // From where the objects stand now.
    void BuildLinkData();

    void BeginMarch();
    // Adds the object's way if it is marching; u is 0 at the destination.
    void UpdateMarch(const WorldObjectData& object);
    void AddMarchPath(const std::vector<Engine::Vec3>& corners, Engine::Color color);
    // Hands what was gathered since BeginMarch to the meshes, once for each BeginMarch: the lists that the meshes give
    // up in exchange are what the next BeginMarch empties.
    void EndMarch();
    // Holds every army's line, the enemies' too; the other two stay empty.
    MeshPtr BuildMarchLine();
    MeshPtr BuildMarchPoint();
    MeshPtr BuildEnemyMarchLine();

    // Removes every line, link and march.
    void ClearLines();

protected:
    LineMeshes() { InitLines(); }
    void InitLines();
    void ReleaseLines();

private:
    // A mesh, and what the running step has gathered for it.
    struct MarchMeshData {
        MeshPtr mesh;
        Engine::MeshData pending;
    };

    int AddLine(LineData line);
    int NextKey();

    std::optional<std::map<int, LineData>> lines_;
    std::optional<std::map<int, LinkData>> links_;
    int lastKey_ = 0;
    bool linesChanged_ = false;
    StraightMeshes straight_;
    MeshPtr linkMesh_;
    MarchMeshData marchLine_;
    MarchMeshData marchPoint_;
    MarchMeshData enemyMarchLine_;
};

}  // namespace Orv::Data
