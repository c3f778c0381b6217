#pragma once

#include <memory>
#include <vector>

#include "terrain/chunker.hpp"
#include "terrain/projector.hpp"

namespace Engine {
class Texture;
}

using ChunkerList = std::vector<std::unique_ptr<IChunker>>;
using ProjectorList = std::vector<std::unique_ptr<IProjector>>;

// What the terrain renderer shows besides the ground itself. It initialises and releases them.

// The environment models, then the vegetation.
ChunkerList CreateChunkLayers();

// The tapped hex, then the borders, which are drawn with `borderMask`.
ProjectorList CreateMapOverlays(const std::shared_ptr<Engine::Texture>& borderMask);
