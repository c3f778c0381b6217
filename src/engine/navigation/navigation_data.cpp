/*
 * Turns ground triangles into compressed tile layers and stores them in a binary form that can be
 * loaded again. Build lays a grid of tiles over the ground's bounds, and TileBuilder makes each
 * tile's layers: it rasterizes the triangles, takes the agent's radius off the edges, splits the
 * result into layers and compresses them. Encode and Load have to name the same fields in the same
 * order.
 */
#include "engine/navigation/navigation_data.hpp"

#include <Recast.h>

#include <array>
#include <stdexcept>

#include "engine/io/binary.hpp"
#include "engine/navigation/layer_compressor.hpp"

namespace Engine {

namespace {

constexpr std::string_view kTag = "ONAV1";

// Detour keeps a layer's size in a byte, and shares 22 bits between the tile and the polygon within it.
constexpr int kMostTileCells = 255;
// With 14 of the 22 bits spent on tiles, 8 remain: 256 polygons in each tile.
constexpr int kMostTiles = 1 << 14;

// In voxels of height 1. They only have to be plausible: the ground has a single level.
constexpr int kWalkableHeight = 2;
constexpr int kWalkableClimb = 1;

bool IsUsable(const NavigationSettings& settings) {
    // NaN fails these comparisons, so it is refused as well.
    return settings.cellSize > 0 && settings.agentRadius >= 0 && settings.tileCells > 0 &&
           settings.tileCells <= kMostTileCells;
}

bool IsUsable(IVec2 tiles) {
    // The product needs 64 bits: 65536 by 65536 would overflow an int. Zero tiles are allowed, as
    // data without ground has none.
    return tiles.x >= 0 && tiles.y >= 0 && int64_t{tiles.x} * tiles.y <= kMostTiles;
}

void Expect(bool succeeded) {
    if (!succeeded) throw std::runtime_error("a navigation tile cannot be built");
}

// Holds a reference to the data and a view of the corners, so both must outlive it. Settings and
// origin must be final before the first tile is built.
class TileBuilder {
public:
    // A radius of 0.5 with cells of 0.2 gives 3 + 1 = 4 cells, and a border of 7.
    TileBuilder(const NavigationData& data, std::span<const Vec3> corners)
        : data_(data),
          // One more, because a voxel that a triangle merely touches counts as ground.
          radiusCells_(CeilToInt(data.settings.agentRadius / data.settings.cellSize) + 1),
          borderCells_(radiusCells_ + 3),
          corners_(corners) {}

    void AppendLayers(IVec2 tile, std::vector<std::string>& layers) {
        rcHeightfield voxels;
        if (!Rasterize(tile, voxels)) return;
        rcCompactHeightfield ground;
        Expect(rcBuildCompactHeightfield(&context_, kWalkableHeight, kWalkableClimb, voxels, ground));
        // Shrinks the ground by the agent's radius, so that a path for its centre keeps its body
        // off the edges. The border is wider than this radius, so an edge just outside the tile is
        // taken into account and the tile's own rim is not mistaken for one.
        Expect(rcErodeWalkableArea(&context_, radiusCells_, ground));
        rcHeightfieldLayerSet built;
        // Cuts the border off again, which leaves layers of tileCells by tileCells.
        Expect(rcBuildHeightfieldLayers(&context_, ground, borderCells_, kWalkableHeight, built));
        for (int index = 0; index < built.nlayers; ++index)
            layers.push_back(Compress(built.layers[index], tile, index));
    }

private:
    // False when no triangle touches the tile.
    bool Rasterize(IVec2 tile, rcHeightfield& voxels) {
        const float cell = data_.settings.cellSize;
        // The border lies on both sides: 48 cells with a border of 7 make 62.
        const int side = data_.settings.tileCells + 2 * borderCells_;
        // In cells first, then in units: tile 1 of 48 cells with a border of 7 starts at cell 41.
        const Vec2 start = Vec2(tile * data_.settings.tileCells - borderCells_) * cell;
        // The box spans heights -1 to 3, with the flattened ground at 0 inside it.
        const Vec3 min = data_.origin + Vec3(start.x, -1, start.y);
        const Bounds box{min, min + Vec3(side * cell, 4, side * cell)};
        Expect(rcCreateHeightfield(&context_, voxels, side, side, &box.min.x, &box.max.x, cell, 1));

        bool touched = false;
        // One or two corners left over at the end make no triangle and are passed over.
        for (size_t first = 0; first + 2 < corners_.size(); first += 3) {
            const Vec3 flat(1, 0, 1);
            // Slopes and steps are pressed flat to height 0, so only the outline seen from above
            // matters.
            const Vec3 a = corners_[first] * flat, b = corners_[first + 1] * flat, c = corners_[first + 2] * flat;
            if (!box.Intersects({glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))})) continue;
            Expect(rcRasterizeTriangle(&context_, &a.x, &b.x, &c.x, RC_WALKABLE_AREA, voxels, kWalkableClimb));
            touched = true;
        }
        return touched;
    }

    static std::string Compress(const rcHeightfieldLayer& layer, IVec2 tile, int index) {
        dtTileCacheLayerHeader header;
        // The padding goes into the file too.
        std::memset(&header, 0, sizeof header);
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        // The layer carries its own place in the grid, so the order of the list does not have to
        // tell it.
        header.tx = tile.x;
        header.ty = tile.y;
        header.tlayer = index;
        rcVcopy(header.bmin, layer.bmin);
        rcVcopy(header.bmax, layer.bmax);
        // Voxels round the ground's height up; this puts it back.
        header.bmin[1] = header.bmax[1] = 0;
        header.width = layer.width;
        header.height = layer.height;
        header.minx = layer.minx;
        header.maxx = layer.maxx;
        header.miny = layer.miny;
        header.maxy = layer.maxy;

        LayerCompressor compressor;
        unsigned char* bytes = nullptr;
        int size = 0;
        Expect(dtStatusSucceed(
            dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &bytes, &size)));
        // Detour allocated the buffer, so it is copied and then handed back to dtFree.
        std::string compressed(reinterpret_cast<const char*>(bytes), size);
        dtFree(bytes);
        return compressed;
    }

    const NavigationData& data_;
    const int radiusCells_;
    const int borderCells_;
    const std::span<const Vec3> corners_;
    rcContext context_{false};
};

}  // namespace

std::shared_ptr<NavigationData> NavigationData::Build(std::span<const Vec3> corners,
                                                      const NavigationSettings& settings) {
    if (!IsUsable(settings)) throw std::invalid_argument("the navigation settings are out of range");
    auto data = std::make_shared<NavigationData>();
    data->settings = settings;
    // No ground is valid: the result has its settings, but no tiles or layers.
    if (corners.empty()) return data;

    Bounds bounds{corners[0], corners[0]};
    for (const Vec3& corner : corners) bounds.Encapsulate(corner);
    // A side of 100 with 48 cells of 0.2 is 100 / 9.6, about 10.4, which rounds up to 11 tiles.
    const Vec3 tiles = bounds.Size() / (settings.cellSize * settings.tileCells);
    data->origin = {bounds.min.x, 0, bounds.min.z};
    data->tiles = {CeilToInt(tiles.x), CeilToInt(tiles.z)};
    // Checked before any tile is built, so a tiny cell size on a large ground fails at once.
    if (!IsUsable(data->tiles)) throw std::invalid_argument("the ground needs too many navigation tiles");

    TileBuilder builder(*data, corners);
    for (int y = 0; y < data->tiles.y; ++y) {
        for (int x = 0; x < data->tiles.x; ++x) builder.AppendLayers({x, y}, data->layers);
    }
    return data;
}

std::string NavigationData::Encode() const {
    BinaryWriter writer(kTag);
    writer.Put(settings);
    // The origin's height is 0 by construction, so it is not stored.
    writer.Put(std::array{origin.x, origin.z});
    writer.Put(std::array{tiles.x, tiles.y});
    writer.PutCount(layers.size());
    for (const std::string& layer : layers) writer.PutBlock(layer);
    return writer.Take();
}

std::shared_ptr<NavigationData> NavigationData::Load(const ResourceFile& file) {
    BinaryReader reader(file, kTag);
    auto data = std::make_shared<NavigationData>();
    data->settings = reader.Get<NavigationSettings>();
    // Braces guarantee evaluation from left to right, so x is read before z. Parentheses would
    // leave the order open.
    data->origin = {reader.Get<float>(), 0, reader.Get<float>()};
    data->tiles = {reader.Get<int>(), reader.Get<int>()};
    const size_t count = reader.GetCount();
    // Nothing read from the header is relied on before this, and the limit on `count` bounds the
    // loop below.
    if (!IsUsable(data->settings) || !IsUsable(data->tiles) || count > kMostTiles) file.Fail("the header is damaged");
    while (data->layers.size() < count) {
        const std::string_view layer = reader.GetBlock();
        // A layer is a header followed by packed cells, so one no longer than the header holds no
        // cells.
        if (layer.size() <= sizeof(dtTileCacheLayerHeader)) file.Fail("a layer is damaged");
        data->layers.emplace_back(layer);
    }
    return data;
}

// Counts the layers' bytes only, without the strings and the vector that hold them.
size_t NavigationData::MemoryBytes() const {
    size_t total = 0;
    for (const std::string& layer : layers) total += layer.size();
    return total;
}

}  // namespace Engine
