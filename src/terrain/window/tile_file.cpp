/*
 * Turns the bytes of a level's tile file into images keyed by chunk and back, checking the header
 * against the file's length before any image is made.
 */
#include "terrain/window/tile_file.hpp"

#include "engine/io/binary.hpp"

namespace TileFile {

using Engine::Color;

namespace {

constexpr size_t kHeaderBytes = 2 * sizeof(int32_t);
constexpr size_t kAddressBytes = 2 * sizeof(int32_t);
constexpr int kLargestSide = 1 << 14;

}  // namespace

std::string PathOf(const std::string& levelName) {
    return "Terrain/Level/" + levelName + "_LoD";
}

Tiles Decode(const Engine::ResourceFile& file) {
    Engine::BinaryReader reader(file, "");
    const auto texSize = reader.Get<int32_t>();
    const auto count = reader.Get<int32_t>();
    // Comes before the check of the side, because Encode writes a side of 0 when there are no
    // tiles.
    if (count == 0) return {};
    if (count < 0 || texSize <= 0 || texSize > kLargestSide) file.Fail("the size or number of tiles is impossible");
    const size_t tileBytes = kAddressBytes + sizeof(Color) * texSize * texSize;
    // Dividing keeps a huge count from overflowing a product. With a side of 2 a tile takes 8 + 16
    // * 4 = 72 bytes, so 150 bytes after the header hold two tiles, and a count of 3 fails.
    if ((file.bytes.size() - kHeaderBytes) / tileBytes < size_t(count)) file.Fail("the file is cut short");

    Tiles tiles;
    for (int index = 0; index < count; ++index) {
        const auto chunk = reader.Get<Vector2i>();
        Engine::Image tile(texSize, texSize);
        for (Engine::Color32& texel : tile.Pixels()) texel = reader.Get<Color>().ToBytes();
        tile.FlipVertically();
        if (!tiles.emplace(chunk, std::move(tile)).second) file.Fail("chunk " + chunk.ToString() + " has two tiles");
    }
    return tiles;
}

std::string Encode(const Tiles& tiles) {
    Engine::BinaryWriter writer("");
    writer.Put<int32_t>(tiles.empty() ? 0 : tiles.begin()->second.Width());
    writer.PutCount(tiles.size());
    // Each tile is taken by value, because the flip to south-first rows would otherwise alter the
    // caller's images.
    for (auto [chunk, tile] : tiles) {
        writer.Put(chunk);
        tile.FlipVertically();
        for (const Engine::Color32 texel : tile.Pixels()) writer.Put(Color::FromBytes(texel));
    }
    return writer.Take();
}

}  // namespace TileFile
