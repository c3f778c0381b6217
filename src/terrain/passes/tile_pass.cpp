/*
 * Turns the visible quadrants into one matrix per tile and draws ground, sea and clouds from that
 * shared list. UpdateDrawPlane rebuilds the list first, then submits the ground sorted by shader
 * pass, submits the sea, and records the clouds into a command buffer attached to the main camera,
 * so InitSkyCmd has to find a camera before clouds appear. UpdateReliefMask works apart from this:
 * it draws two masks from the window's heights into textures that the ground's material is given
 * once.
 */
#include "terrain/passes/tile_pass.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "world/hex/chunk_utility.hpp"

using namespace Engine;

namespace {

constexpr float kTileSize = kWorldChunkSize / 2;
constexpr uint32_t kGroundCells = 10;
// The tiles' height scale of 5 takes this to -0.5, which equals kGroundLowest.
constexpr float kGroundY = -0.1f;
const Vec3 kTileScale(1, 5, 1);
// What the ground's shader makes of a tile: its side reaches a little over the tile's, it sinks under the sea near
// water, and its mountains rise at most (1 - 0.66) x 15.
constexpr float kTileReach = kTileSize / 2 + 0.1f;
constexpr float kGroundLowest = -0.5f, kGroundHighest = 5.5f;
// A texel of the relief mask for each quarter of the atlases' 4 x 4 chunks.
constexpr int kQuadrantsAcross = 8;
// A texel of the shore mask for each point of the ground's grid across the window.
constexpr int kGridPointsAcross = int(4 * kWorldChunkSize / (kTileSize / float(kGroundCells)));

// A level square around the origin, in rows from the south.
std::shared_ptr<Mesh> CreateGrid(uint32_t cells, float y) {
    MeshData data;
    const uint32_t side = cells + 1;
    const float step = kTileSize / float(cells);
    for (uint32_t row = 0; row < side; ++row) {
        for (uint32_t column = 0; column < side; ++column) {
            data.positions.emplace_back(float(column) * step - kTileSize / 2, y, float(row) * step - kTileSize / 2);
            // The last row and column only close the cells before them: ten cells a side give 11 x
            // 11 points but 100 cells, or 600 indices.
            if (row == cells || column == cells) continue;
            const uint32_t b = row * side + column;
            // Two triangles share the diagonal from b + side to b + 1, and both run clockwise seen
            // from above. A grid of one cell gives 0, 2, 1 and 3, 1, 2.
            for (const uint32_t index : {b, b + side, b + 1, b + side + 1, b + 1, b + side}) {
                data.Triangles().push_back(index);
            }
        }
    }
    data.ComputeNormals();
    return std::make_shared<Mesh>(std::move(data));
}

}  // namespace

TilePass::TilePass(TerrainMaterials& materials)
    : materials_(materials),
      grid_(CreateGrid(kGroundCells, kGroundY)),
      ocean_(CreateGrid(1, kGroundY)),
      sky_(CreateGrid(1, 0)) {}

void TilePass::InitSkyCmd() {
    // The old buffer has to leave the camera it was added to before skyCamera_ changes; otherwise
    // a second call would leave it there.
    ReleaseSkyCmd();
    skyCamera_ = Camera::Main();
    if (!skyCamera_) return;
    skyCmd_ = std::make_shared<CommandBuffer>("World Sky");
    skyCamera_->AddCommandBuffer(CameraStage::AfterGeometry, skyCmd_);
}

void TilePass::ReleaseSkyCmd() {
    if (skyCamera_ && skyCmd_) skyCamera_->RemoveCommandBuffer(skyCmd_);
    skyCmd_.reset();
}

void TilePass::UpdateDrawPlane(std::span<const Vector3i> quadrants, const std::function<Marks(const Bounds&)>& marks) {
    matrices_.clear();
    for (const Vector3i quadrant : quadrants) {
        matrices_.push_back(Trs(ChunkUtility::GetChunkPosition(quadrant, kWorldChunkSize), {}, kTileScale));
    }
    if (matrices_.empty()) return;
    DrawProjectGrid(marks);
    DrawOcean();
    DrawSky();
}

void TilePass::UpdateReliefMask(const std::shared_ptr<Texture>& heights) {
    if (!heights) return;
    if (!relief_) {
        // Nearest keeps the value of one quarter or grid point from blending into its neighbours'.
        const TextureOptions options{.format = PixelFormat::Red, .filter = Filter::Nearest, .wrap = Wrap::Repeat};
        relief_ = std::make_shared<PaintedTexture>(IVec2(kQuadrantsAcross), options);
        shore_ = std::make_shared<PaintedTexture>(IVec2(kGridPointsAcross), options);
        materials_.Terrain().SetTexture("_ReliefMask", relief_);
        materials_.Terrain().SetTexture("_ShoreMask", shore_);
    }
    const auto reliefScratch = RenderTarget::Temporary(relief_->Size(), {.format = PixelFormat::Red});
    const auto shoreScratch = RenderTarget::Temporary(shore_->Size(), {.format = PixelFormat::Red});
    reliefCmd_.Blit(heights, reliefScratch, ReliefMask());
    reliefCmd_.Blit(heights, shoreScratch, ShoreMask());
    reliefCmd_.Copy(reliefScratch, relief_);
    reliefCmd_.Copy(shoreScratch, shore_);
    reliefCmd_.Execute();
    reliefCmd_.Clear();
}

void TilePass::DrawProjectGrid(const std::function<Marks(const Bounds&)>& marks) {
    for (auto& tiles : groundPasses_) tiles.clear();
    for (const Mat4& matrix : matrices_) {
        const Vec3 middle(matrix[3]);
        const Bounds tile{middle + Vec3(-kTileReach, kGroundLowest, -kTileReach),
                          middle + Vec3(kTileReach, kGroundHighest, kTileReach)};
        const Marks shown = marks ? marks(tile) : Marks();
        // Shadows decide first, since pass 0 reads both. A tile with overlays alone goes to pass 1
        // and one with neither to pass 2.
        groundPasses_[shown.shadows ? 0 : shown.overlays ? 1 : 2].push_back(matrix);
    }
    for (int pass = 0; pass < int(groundPasses_.size()); ++pass) {
        if (!groundPasses_[pass].empty())
            Graphics::Submit(grid_, groundPasses_[pass], materials_.Terrain(), {}, 0, 0, pass);
    }
}

void TilePass::DrawOcean() {
    Graphics::Submit(ocean_, matrices_, materials_.PaintOcean());
}

void TilePass::DrawSky() {
    if (!skyCmd_) return;
    // The buffer stays on the camera between updates, so without this each update would add two
    // more draws to the old ones.
    skyCmd_->Clear();
    skyCmd_->DrawInstanced(sky_, matrices_, materials_.SkyBottom());
    skyCmd_->DrawInstanced(sky_, matrices_, materials_.SkyHigh());
}
