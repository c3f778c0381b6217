#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/io/resources.hpp"

namespace Engine {

struct NavigationSettings {
    // The side of a voxel: the edge of the mesh is about this exact.
    float cellSize = 0.5f;
    // How far the mesh keeps from unwalkable ground and from obstacles.
    float agentRadius = 0.5f;
    // The side of a tile in voxels; an obstacle rebuilds the tiles that it touches.
    int tileCells = 64;
};

// A level's walkable ground as compressed tile-cache layers, from which the mesh is rebuilt around obstacles.
// The file holds the tag "ONAV1" and the members in their order.
class NavigationData final : public Asset {
public:
    static constexpr std::string_view kExtensions = "navmesh";
    static std::shared_ptr<NavigationData> Load(const ResourceFile& file);

    // From the walkable triangles, three corners each in either winding; heights are ignored. Safe on any thread.
    static std::shared_ptr<NavigationData> Build(std::span<const Vec3> corners,
                                                 const NavigationSettings& settings = {});

    // The bytes of a ".navmesh" file.
    std::string Encode() const;

    size_t MemoryBytes() const override;

    NavigationSettings settings;
    // The lowest corner of tile (0, 0), and the number of tiles along x and z.
    Vec3 origin;
    IVec2 tiles;
    std::vector<std::string> layers;
};

}  // namespace Engine
