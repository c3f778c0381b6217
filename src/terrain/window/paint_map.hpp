#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/command_buffer.hpp"
#include "terrain/bake/draw_mesh.hpp"
#include "terrain/terrain_materials.hpp"
#include "world/hex/hex_types.hpp"

// The colour and height atlases of the chunk window. A chunk's cell is its address modulo 4, so the world point (x, z)
// lies at the texture coordinates (x, z) / 200, and nothing is shifted when the window moves. A chunk is painted in a
// scratch target of one cell and copied into its cell, so that drawing the ground never waits for the painting.
class PaintMap {
public:
    explicit PaintMap(TerrainMaterials& materials) : materials_(materials) {}
    ~PaintMap() { ReleaseWorldRT(); }

    // The chunk's cell, where the atlas spans -1 to 1.
    static void CalcCoordRT(int chunkX, int chunkY, Engine::Vec3& center, float& size);

    void InitWorldRT(int size);
    void ReleaseWorldRT();
    const std::shared_ptr<Engine::PaintedTexture>& WorldRT() const { return world_; }
    const std::shared_ptr<Engine::PaintedTexture>& HeightRT() const { return height_; }

    // The height is the alpha of its texture; without one the chunk is deep sea.
    void PaintWorld(int chunkX, int chunkY, const std::shared_ptr<Engine::Texture>& diffuse,
                    const std::shared_ptr<Engine::Texture>& height);
    // The same, at the next FlushPaint, which paints all that were added.
    void AddPaint(int chunkX, int chunkY, const std::shared_ptr<Engine::Texture>& diffuse,
                  const std::shared_ptr<Engine::Texture>& height);
    void FlushPaint();

    // Paints a chunk that has yet to enter the window in scratch cells of its own, which it keeps, so that entering
    // costs it only a copy. No cell of the atlases changes.
    void PaintAhead(Vector2i chunk, const std::shared_ptr<Engine::Texture>& diffuse,
                    const std::shared_ptr<Engine::Texture>& height);
    bool IsPaintedAhead(Vector2i chunk) const { return ahead_.contains(chunk); }
    size_t PaintedAhead() const { return ahead_.size(); }
    // Copies what was painted ahead for the chunk into its cell at once; false when nothing was.
    bool PlacePaintedAhead(Vector2i chunk);
    std::vector<Vector2i> PaintedAheadChunks() const;
    void DropPaintedAhead() { ahead_.clear(); }
    void DropPaintedAhead(Vector2i chunk) { ahead_.erase(chunk); }
    // Tells the sea, after the frame's painting, which quarters of chunks it shows in. True when the heights had
    // changed.
    bool UpdateWaterMask();
    const std::shared_ptr<Engine::PaintedTexture>& WaterMaskRT() const { return waterMask_; }

private:
    // Where a chunk lies in the atlases: its cell's bottom left pixel and size, and the quad that covers the cell's
    // pixels in a scratch of that size.
    struct Placement {
        Engine::IVec2 corner;
        Engine::IVec2 size;
        Engine::Mat4 quad;
    };
    // Also hands the materials the chunk's textures.
    Placement SetUpPaint(Vector2i chunk, const std::shared_ptr<Engine::Texture>& diffuse,
                         const std::shared_ptr<Engine::Texture>& height);

    TerrainMaterials& materials_;
    LazyMaterial PaintDiffuse{"PaintWorld"};
    LazyMaterial PaintHeight{"PaintHeight"};
    LazyMaterial WaterMask{"WaterMask"};
    Engine::CommandBuffer cmd_{"Paint Map"};
    std::shared_ptr<Engine::Mesh> quad_ = DrawMesh::Mesh();
    std::shared_ptr<Engine::PaintedTexture> world_;
    std::shared_ptr<Engine::PaintedTexture> height_;
    std::shared_ptr<Engine::PaintedTexture> waterMask_;
    // Where the chunks of the next flush are painted, one after the other: a pair for each size of cell, which is a
    // single pair when 4 divides the atlas's side.
    struct Cells {
        Engine::IVec2 size;
        std::shared_ptr<Engine::RenderTarget> diffuse;
        std::shared_ptr<Engine::RenderTarget> height;
    };
    std::vector<Cells> cells_;
    struct PaintedAheadCells {
        Engine::IVec2 corner;
        Cells cells;
    };
    std::map<Vector2i, PaintedAheadCells> ahead_;
    bool waterMaskStale_ = false;
};
