#include "terrain/window/paint_map.hpp"

#include <algorithm>

#include "world/hex/chunk_utility.hpp"

using namespace Engine;

namespace {

// A texel for each quarter of the atlases' 4 x 4 chunks.
constexpr int kQuadrantsAcross = 8;

}  // namespace

void PaintMap::CalcCoordRT(int chunkX, int chunkY, Vec3& center, float& size) {
    size = 0.5f;
    center = {float(chunkX & 3) * size - 0.75f, 0.75f - float(chunkY & 3) * size, 0};
}

void PaintMap::InitWorldRT(int size) {
    ReleaseWorldRT();
    world_ = std::make_shared<PaintedTexture>(IVec2(size), TextureOptions{.wrap = Wrap::Repeat});
    height_ =
        std::make_shared<PaintedTexture>(IVec2(size), TextureOptions{.format = PixelFormat::Red, .wrap = Wrap::Repeat});
    waterMask_ = std::make_shared<PaintedTexture>(
        IVec2(kQuadrantsAcross),
        TextureOptions{.format = PixelFormat::Red, .filter = Filter::Nearest, .wrap = Wrap::Repeat});
    waterMaskStale_ = true;
    materials_.SetGroundTexture("_MainTex", world_);
    materials_.PaintOcean().SetTexture("_WaterMask", waterMask_);
    ShaderGlobals().SetTexture("_HeightMap", height_);
}

void PaintMap::ReleaseWorldRT() {
    cmd_.Clear();
    cells_.clear();
    ahead_.clear();
    if (!world_) return;
    materials_.SetGroundTexture("_MainTex", nullptr);
    materials_.PaintOcean().SetTexture("_WaterMask", nullptr);
    if (ShaderGlobals().GetTexture("_HeightMap") == height_) ShaderGlobals().SetTexture("_HeightMap", nullptr);
    world_.reset();
    height_.reset();
    waterMask_.reset();
}

void PaintMap::PaintWorld(int chunkX, int chunkY, const std::shared_ptr<Texture>& diffuse,
                          const std::shared_ptr<Texture>& height) {
    AddPaint(chunkX, chunkY, diffuse, height);
    FlushPaint();
}

PaintMap::Placement PaintMap::SetUpPaint(Vector2i chunk, const std::shared_ptr<Texture>& diffuse,
                                         const std::shared_ptr<Texture>& height) {
    PaintDiffuse().SetTexture("_MainTex", diffuse);
    const Vec3 southWest = ChunkUtility::GetChunkPosition(chunk.x, chunk.y, kWorldChunkSize) +
                           Vec3(-kWorldChunkSize, 0, -kWorldChunkSize) / 2.0f;
    PaintDiffuse().SetVector("_Chunk", {southWest.x, southWest.z, 0, 0});
    PaintHeight().SetTexture("_MainTex", height);
    Vec3 center;
    float size = 0;
    CalcCoordRT(chunk.x, chunk.y, center, size);
    // The cell in the atlas's pixels, and the pixels whose centres lie in it, as drawing the quad over the cell would
    // cover them: when 4 does not divide the atlas's side, the cells are not all of one size.
    const Vec2 atlas(world_->Size());
    const Vec2 low = (Vec2(center) - size / 2 + 1.0f) / 2.0f * atlas;
    const Vec2 high = (Vec2(center) + size / 2 + 1.0f) / 2.0f * atlas;
    const IVec2 corner(glm::ceil(low - 0.5f));
    const IVec2 cellSize = IVec2(glm::ceil(high - 0.5f)) - corner;
    const Vec2 atlasTexel = 1.0f / atlas;
    PaintDiffuse().SetVector("_Cell", {float(corner.x), float(corner.y), atlasTexel.x, atlasTexel.y});
    // The quad over the cell, in the -1 to 1 of the scratch that holds the cell's pixels.
    const Vec2 scale = (high - low) / Vec2(cellSize) * 2.0f;
    const Vec2 middle = ((low + high) / 2.0f - Vec2(corner)) / Vec2(cellSize) * 2.0f - 1.0f;
    return {corner, cellSize, Trs({middle, 0}, {}, {scale, 1})};
}

void PaintMap::AddPaint(int chunkX, int chunkY, const std::shared_ptr<Texture>& diffuse,
                        const std::shared_ptr<Texture>& height) {
    if (!world_) return;
    const auto [corner, cellSize, placed] = SetUpPaint({chunkX, chunkY}, diffuse, height);

    // One pair of scratch cells of each size serves every chunk of a flush. Both are drawn before either is copied, so
    // that only the first copy waits for the drawing.
    if (cmd_.Steps().empty()) cmd_.SetViewProjection(Mat4(1), Mat4(1));
    auto cells = std::ranges::find(cells_, cellSize, &Cells::size);
    if (cells == cells_.end()) {
        cells = cells_.insert(cells_.end(), {cellSize, RenderTarget::Temporary(cellSize),
                                             RenderTarget::Temporary(cellSize, {.format = PixelFormat::Red})});
    }
    cmd_.SetTarget(cells->diffuse);
    cmd_.DrawMesh(quad_, placed, PaintDiffuse());
    cmd_.SetTarget(cells->height);
    cmd_.DrawMesh(quad_, placed, PaintHeight());
    cmd_.Copy(cells->diffuse, world_, corner);
    cmd_.Copy(cells->height, height_, corner);
}

void PaintMap::FlushPaint() {
    if (cmd_.Steps().empty()) return;
    cmd_.Execute();
    cmd_.Clear();
    cells_.clear();
    waterMaskStale_ = true;
}

void PaintMap::PaintAhead(Vector2i chunk, const std::shared_ptr<Texture>& diffuse,
                          const std::shared_ptr<Texture>& height) {
    if (!world_) return;
    const auto [corner, cellSize, placed] = SetUpPaint(chunk, diffuse, height);
    // Held here until they are copied or dropped, so that nothing else is lent them meanwhile.
    const Cells cells{cellSize, RenderTarget::Temporary(cellSize),
                      RenderTarget::Temporary(cellSize, {.format = PixelFormat::Red})};
    CommandBuffer paint("Paint Ahead");
    paint.SetViewProjection(Mat4(1), Mat4(1));
    paint.SetTarget(cells.diffuse);
    paint.DrawMesh(quad_, placed, PaintDiffuse());
    paint.SetTarget(cells.height);
    paint.DrawMesh(quad_, placed, PaintHeight());
    paint.Execute();
    ahead_.insert_or_assign(chunk, PaintedAheadCells{corner, cells});
}

std::vector<Vector2i> PaintMap::PaintedAheadChunks() const {
    std::vector<Vector2i> chunks;
    for (const auto& [chunk, cells] : ahead_) chunks.push_back(chunk);
    return chunks;
}

bool PaintMap::PlacePaintedAhead(Vector2i chunk) {
    const auto found = ahead_.find(chunk);
    if (found == ahead_.end() || !world_) return false;
    // The drawing was done frames ago, so the copies do not wait.
    CommandBuffer copy("Place Painted Ahead");
    copy.Copy(found->second.cells.diffuse, world_, found->second.corner);
    copy.Copy(found->second.cells.height, height_, found->second.corner);
    copy.Execute();
    ahead_.erase(found);
    waterMaskStale_ = true;
    return true;
}

bool PaintMap::UpdateWaterMask() {
    FlushPaint();
    if (!waterMask_ || !std::exchange(waterMaskStale_, false)) return false;
    const auto scratch = RenderTarget::Temporary(waterMask_->Size(), {.format = PixelFormat::Red});
    cmd_.Blit(height_, scratch, WaterMask());
    cmd_.Copy(scratch, waterMask_);
    cmd_.Execute();
    cmd_.Clear();
    return true;
}
