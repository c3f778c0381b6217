#pragma once

#include <map>
#include <string>

#include "engine/io/resources.hpp"
#include "engine/render/image.hpp"
#include "world/hex/hex_types.hpp"

// "Terrain/Level/<level>_LoD": a small picture of each chunk, with the ground's height as its alpha.
//
// Little-endian: the side of a tile in texels and the number of tiles as 32-bit integers; then for each tile its chunk
// column and row, and its texels as four floats each, row by row from the south.
namespace TileFile {

// North is at the top. All are squares of one size.
using Tiles = std::map<Vector2i, Engine::Image>;

std::string PathOf(const std::string& levelName);

// Throws DataError for a file that is cut short or lists a chunk twice.
Tiles Decode(const Engine::ResourceFile& file);
std::string Encode(const Tiles& tiles);

}  // namespace TileFile
