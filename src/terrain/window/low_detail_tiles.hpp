#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/render/texture.hpp"
#include "terrain/window/tile_file.hpp"

// The blurry pictures that chunks show until they are baked, handed out in pooled textures.
class LowDetailTiles {
public:
    // A missing or damaged file is logged, and there are then no tiles.
    void InitLOD(const std::string& levelName);
    void ReleaseLOD();

    // Serves as colour and as height until the end of the frame; none for a chunk without a tile.
    std::shared_ptr<Engine::Texture> GetLoD(Vector2i chunk);
    // At the end of the frame.
    void RecycleAllLoD();

private:
    std::shared_ptr<Engine::Texture> GetFreeQueue();

    TileFile::Tiles tiles_;
    std::deque<std::shared_ptr<Engine::Texture>> free_;
    std::deque<std::shared_ptr<Engine::Texture>> used_;
};
