#pragma once

#include "terrain/bake/shadow_maker.hpp"
#include "terrain/passes/discover_pass.hpp"
#include "terrain/passes/map_edges.hpp"
#include "terrain/passes/map_fade.hpp"
#include "terrain/passes/ocean_normals.hpp"
#include "terrain/passes/overlay_pass.hpp"
#include "terrain/passes/tile_pass.hpp"
#include "terrain/passes/vertical_projection.hpp"
#include "terrain/terrain_materials.hpp"
#include "terrain/window/chunk_visibility.hpp"
#include "terrain/window/chunk_window.hpp"
#include "terrain/window/low_detail_tiles.hpp"
#include "terrain/window/paint_map.hpp"

// The stages of an initialised WorldAgent, which calls them in turn. Each frees what it holds when it goes.
struct TerrainParts {
    TerrainMaterials materials;
    PaintMap paintMap{materials};
    LowDetailTiles lowDetail;
    ChunkWindow window{paintMap, lowDetail};
    ChunkVisibility visibility;
    MapFade fade{materials};
    VerticalProjection projection{materials};
    std::unique_ptr<ShadowMaker> shadowMaker;
    OverlayPass overlays{materials, projection};
    DiscoverPass discover{materials, projection};
    TilePass tiles{materials};
    OceanNormals oceanNormals;
    BoundaryStrip boundary;
    StretchScreen stretchScreen;
};
