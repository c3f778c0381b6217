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
//
// The renderer releases the tiles, the layers and the overlays itself; the rest go in the reverse of this order: the
// sea's normals and the edges of the map, the window with its baker, the atlases, the tiles of ground, sea and
// cloud, the shadow map, and the fog.
struct TerrainParts {
    TerrainMaterials materials;
    LowDetailTiles lowDetail;
    ChunkVisibility visibility;
    MapFade fade{materials};
    VerticalProjection projection{materials};
    OverlayPass overlays{materials, projection};
    DiscoverPass discover{materials, projection};
    std::unique_ptr<ShadowMaker> shadowMaker;
    TilePass tiles{materials};
    PaintMap paintMap{materials};
    ChunkWindow window{paintMap, lowDetail};
    StretchScreen stretchScreen;
    BoundaryStrip boundary;
    OceanNormals oceanNormals;
};
