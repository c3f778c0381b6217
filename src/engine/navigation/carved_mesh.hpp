#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/navigation/ground.hpp"
#include "engine/navigation/layer_compressor.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/navigation/navigation_data.hpp"

namespace Engine {

// One level's Detour mesh, with the tile cache that cuts discs out of it.
class CarvedMesh final : dtTileCacheMeshProcess {
public:
    // Throws std::runtime_error for data that Detour refuses.
    explicit CarvedMesh(const NavigationData& data);

    // Makes these the only cuts. True when that changed anything.
    bool Carve(const Ground::Discs& discs);

    std::optional<Vec3> NearestPoint(Vec3 position, float radius) const;
    NavigationPath FindPath(Vec3 from, Vec3 to);

    dtNavMesh& Mesh() { return mesh_; }

private:
    struct Spot {
        dtPolyRef polygon;
        Vec3 point;
    };

    struct Cut {
        Ground::Disc disc;
        dtObstacleRef obstacle;
    };

    void process(dtNavMeshCreateParams* tile, unsigned char* areas, unsigned short* flags) override;

    void AddLayer(const std::string& layer);
    void RebuildTouchedTiles();
    std::optional<Spot> Locate(Vec3 position, float radius) const;
    bool IsInSight(const Spot& from, Vec3 to) const;
    std::vector<Vec3> PullString(const Spot& start, Vec3 end, int corridorLength) const;

    float agentRadius_;
    dtTileCacheAlloc allocator_;
    LayerCompressor compressor_;
    dtTileCache cache_;
    dtNavMesh mesh_;
    dtNavMeshQuery query_;
    dtQueryFilter filter_;
    std::vector<dtPolyRef> corridor_;
    std::map<uint64_t, Cut> cuts_;
};

}  // namespace Engine
