/*
 * Loads compressed tile layers into a Detour tile cache, builds the mesh from them, cuts discs out
 * of it and answers point and path queries. Carve finishes its tile rebuilds before it returns, so
 * later queries see the whole change. A path query snaps both ends to the mesh, tries a straight
 * line, and otherwise searches a corridor of polygons into the shared corridor_ buffer, which
 * PullString reduces to corners. Results are flattened to height 0.
 */
#include "engine/navigation/carved_mesh.hpp"

#include <DetourNavMeshBuilder.h>

#include <bit>
#include <cfloat>
#include <cstring>
#include <stdexcept>

#include "engine/base/log.hpp"

namespace Engine {

namespace {

// Detour insists on at least 10 bits of salt in its 32-bit polygon references, which leaves 22 for
// tile and polygon.
constexpr int kReferenceBits = 22;
constexpr int kMostObstacles = 4096;
constexpr int kMostSearchNodes = 32768;
constexpr int kLongestCorridor = 4096;
constexpr unsigned short kWalkableFlag = 1;

// In voxels: how far the outline of the mesh may stray from them.
constexpr float kOutlineError = 1;

void Expect(dtStatus status) {
    if (dtStatusFailed(status)) throw std::runtime_error(fmt::format("Detour reports status {:#x}", status));
}

}  // namespace

CarvedMesh::CarvedMesh(const NavigationData& data)
    : agentRadius_(data.settings.agentRadius), corridor_(kLongestCorridor) {
    // A power of two divides the reference bits without waste: 5 layers give 8 tiles, and 4194304
    // / 8 = 524288 polygons for each.
    const int tileCount = std::bit_ceil(std::max<unsigned>(data.layers.size(), 2));
    const float tileSide = data.settings.cellSize * data.settings.tileCells;
    const dtTileCacheParams cacheLayout{.orig = {data.origin.x, 0, data.origin.z},
                                        .cs = data.settings.cellSize,
                                        .ch = 1,
                                        .width = data.settings.tileCells,
                                        .height = data.settings.tileCells,
                                        .walkableHeight = 2,
                                        .walkableRadius = agentRadius_,
                                        .walkableClimb = 1,
                                        .maxSimplificationError = kOutlineError,
                                        .maxTiles = tileCount,
                                        .maxObstacles = kMostObstacles};
    const dtNavMeshParams meshLayout{.orig = {data.origin.x, 0, data.origin.z},
                                     .tileWidth = tileSide,
                                     .tileHeight = tileSide,
                                     .maxTiles = tileCount,
                                     .maxPolys = (1 << kReferenceBits) / tileCount};
    // Passing `this` makes the cache call process() for each tile it builds, so this has to come
    // before the first AddLayer.
    Expect(cache_.init(&cacheLayout, &allocator_, &compressor_, this));
    Expect(mesh_.init(&meshLayout));
    Expect(query_.init(&mesh_, kMostSearchNodes));
    for (const std::string& layer : data.layers) AddLayer(layer);
}

void CarvedMesh::AddLayer(const std::string& layer) {
    // The cache releases its tiles with dtFree, so the bytes must come from dtAlloc and cannot be
    // borrowed from the string.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
    std::memcpy(bytes, layer.data(), layer.size());
    dtCompressedTileRef tile = 0;
    const dtStatus added = cache_.addTile(bytes, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &tile);
    // The cache owns the bytes only once addTile has succeeded; until then they are ours to free,
    // and Expect may throw.
    if (dtStatusFailed(added)) dtFree(bytes);
    Expect(added);
    Expect(cache_.buildNavMeshTile(tile, &mesh_));
}

void CarvedMesh::process(dtNavMeshCreateParams* tile, unsigned char*, unsigned short* flags) {
    // The query filter passes only polygons that carry a flag it includes, so one without flags
    // could not be walked on.
    std::fill_n(flags, tile->polyCount, kWalkableFlag);
}

bool CarvedMesh::Carve(const Ground::Discs& discs) {
    // A disc that moved or changed its radius no longer equals its cut: it is removed here and
    // added again below. Removing first also frees obstacle slots for the new ones.
    bool changed = std::erase_if(cuts_, [&](const auto& entry) {
        const auto wanted = discs.find(entry.first);
        if (wanted != discs.end() && wanted->second == entry.second.disc) return false;
        cache_.removeObstacle(entry.second.obstacle);
        RebuildTouchedTiles();
        return true;
    });
    for (const auto& [id, disc] : discs) {
        const auto [cut, isNew] = cuts_.try_emplace(id, Cut{disc, 0});
        if (!isNew) continue;
        // The cylinder reaches from height -1 to 2, so it surely cuts the ground at 0.
        const Vec3 base(disc.center.x, -1, disc.center.y);
        // The mesh describes where an agent's centre may be, so the cut grows by the agent's
        // radius: a disc of 2 and an agent of 0.5 cut 2.5.
        if (dtStatusFailed(cache_.addObstacle(&base.x, disc.radius + agentRadius_, 3, &cut->second.obstacle))) {
            Log::Error("There is no room for another navigation obstacle");
        }
        RebuildTouchedTiles();
        changed = true;
    }
    return changed;
}

// The cache silently drops work beyond its short queues, so this follows every single change.
void CarvedMesh::RebuildTouchedTiles() {
    // One update rebuilds at most one waiting tile, while an obstacle can touch several, so it is
    // repeated until the cache reports that it is up to date.
    for (bool done = false; !done;) {
        if (dtStatusFailed(cache_.update(0, &mesh_, &done))) Log::Error("A navigation tile cannot be rebuilt");
    }
}

std::optional<CarvedMesh::Spot> CarvedMesh::Locate(Vec3 position, float radius) const {
    const Vec3 flat(position.x, 0, position.z);
    // Most points lie on the mesh, where a narrow search is enough.
    for (const float reach : {std::min(radius, 0.01f), radius}) {
        const Vec3 extents(reach, 1, reach);
        Spot spot{};
        query_.findNearestPoly(&flat.x, &extents.x, &filter_, &spot.polygon, &spot.point.x);
        spot.point.y = 0;
        // The search covers a square, whose corners lie farther away than `reach`: with a reach of
        // 10 they are about 14.1 away. The distance test makes it a circle.
        if (spot.polygon && glm::distance(spot.point, flat) <= reach) return spot;
    }
    return std::nullopt;
}

std::optional<Vec3> CarvedMesh::NearestPoint(Vec3 position, float radius) const {
    const std::optional<Spot> spot = Locate(position, radius);
    // Locate ignores height, but here it counts: a point 12 above the mesh has no nearest point
    // within 10.
    return spot && glm::distance(spot->point, position) <= radius ? std::optional(spot->point) : std::nullopt;
}

bool CarvedMesh::IsInSight(const Spot& from, Vec3 to) const {
    dtRaycastHit hit{};
    // Detour leaves t at FLT_MAX when the ray arrives without meeting a wall.
    return dtStatusSucceed(query_.raycast(from.polygon, &from.point.x, &to.x, &filter_, 0, &hit)) && hit.t == FLT_MAX;
}

NavigationPath CarvedMesh::FindPath(Vec3 from, Vec3 to) {
    const std::optional<Spot> start = Locate(from, Navigation::kSnapDistance);
    const std::optional<Spot> goal = Locate(to, Navigation::kSnapDistance);
    if (!start || !goal) return {};
    if (IsInSight(*start, goal->point)) return {NavigationPath::Status::Complete, {start->point, goal->point}};

    int length = 0;
    query_.findPath(start->polygon, goal->polygon, &start->point.x, &goal->point.x, &filter_, corridor_.data(), &length,
                    kLongestCorridor);
    if (length == 0) return {};
    // When the goal cannot be reached, Detour still gives the corridor that leads nearest to it.
    // Only its last polygon tells the two cases apart.
    if (corridor_[length - 1] == goal->polygon) {
        return {NavigationPath::Status::Complete, PullString(*start, goal->point, length)};
    }
    // The path then ends at the point of the last polygon that is closest to the goal.
    Vec3 nearest;
    query_.closestPointOnPoly(corridor_[length - 1], &goal->point.x, &nearest.x, nullptr);
    return {NavigationPath::Status::Partial, PullString(*start, {nearest.x, 0, nearest.z}, length)};
}

std::vector<Vec3> CarvedMesh::PullString(const Spot& start, Vec3 end, int corridorLength) const {
    const int room = corridorLength + 2;
    std::vector<Vec3> points(room);
    std::vector<dtPolyRef> polygons(room);
    int count = 0;
    query_.findStraightPath(&start.point.x, &end.x, corridor_.data(), corridorLength, &points[0].x, nullptr,
                            polygons.data(), &count, room);

    // A corridor of square tiles bends round their corners even in the open: keep only the corners that hide something.
    std::vector<Vec3> corners{start.point};
    Spot last = start;
    // The first and last points are the path's ends, which are added separately.
    for (int index = 1; index + 1 < count; ++index) {
        // Looks one point ahead: on S, A, B, E, corner A is dropped if S sees B. S then stays the
        // viewpoint, and B is kept only if it hides E from S.
        if (IsInSight(last, points[index + 1])) continue;
        corners.emplace_back(points[index].x, 0, points[index].z);
        // The next ray must start in a polygon that holds its origin, so the corner's polygon is
        // kept with it.
        last = {polygons[index], corners.back()};
    }
    corners.push_back(end);
    return corners;
}

}  // namespace Engine
