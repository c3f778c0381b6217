/*
 * Loads a level's tiles once and lends them out in textures that pass from a free queue to a used
 * one and back, so that a new texture is made only when none is free.
 */
#include "terrain/window/low_detail_tiles.hpp"

#include "engine/base/log.hpp"

using namespace Engine;

void LowDetailTiles::InitLOD(const std::string& levelName) {
    // Emptied first, so that a missing file, or one whose decoding throws before the assignment,
    // leaves no tiles of the level before.
    ReleaseLOD();
    const std::string path = TileFile::PathOf(levelName);
    try {
        const auto file = Resources::ReadFile(path, TextAsset::kExtensions);
        if (!file) return Log::Warning("{}: there is no such file", path);
        tiles_ = TileFile::Decode(*file);
    } catch (const DataError& error) {
        Log::Error("{}", error.what());
    }
}

void LowDetailTiles::ReleaseLOD() {
    tiles_.clear();
    used_.clear();
    free_.clear();
}

std::shared_ptr<Texture> LowDetailTiles::GetLoD(Vector2i chunk) {
    const auto tile = tiles_.find(chunk);
    if (tile == tiles_.end()) return nullptr;
    auto texture = GetFreeQueue();
    texture->SetPixels(tile->second);
    return texture;
}

std::shared_ptr<Texture> LowDetailTiles::GetFreeQueue() {
    // The single pixel is a placeholder, which GetLoD replaces at once.
    if (free_.empty()) free_.push_back(std::make_shared<Texture>(Image(1, 1)));
    used_.push_back(std::move(free_.front()));
    free_.pop_front();
    return used_.back();
}

void LowDetailTiles::RecycleAllLoD() {
    std::ranges::move(used_, std::back_inserter(free_));
    used_.clear();
}
