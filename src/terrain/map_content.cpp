#include "terrain/map_content.hpp"

ChunkerList CreateChunkLayers() {
    ChunkerList layers;
    return layers;
}

ProjectorList CreateMapOverlays([[maybe_unused]] const std::shared_ptr<Engine::Texture>& borderMask) {
    ProjectorList overlays;
    return overlays;
}
