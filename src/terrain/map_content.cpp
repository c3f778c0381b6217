/*
 * Builds the lists of things shown besides the ground: each call makes new objects and hands their
 * ownership to the caller, and the order of the pushes is the order of the list.
 */
#include "terrain/map_content.hpp"

#include "interaction/tap_hex.hpp"

#include "terrain/borders/demo_frontier.hpp"
#include "terrain/layers/env_obj_in_chunk.hpp"
#include "terrain/layers/vegetation_in_chunk.hpp"

ChunkerList CreateChunkLayers() {
    ChunkerList layers;
    layers.push_back(std::make_unique<EnvObjInChunk>());
    layers.push_back(std::make_unique<VegetationInChunk>());
    return layers;
}

ProjectorList CreateMapOverlays(const std::shared_ptr<Engine::Texture>& borderMask) {
    ProjectorList overlays;
    overlays.push_back(std::make_unique<TapHex>());
    auto borders = std::make_unique<DemoFrontier>();
    // The mask is handed over before the move, after which this pointer is empty.
    borders->ArtSupport(borderMask);
    overlays.push_back(std::move(borders));
    return overlays;
}
