#include "terrain/window/paint_map.hpp"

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
    diffuseCell_.reset();
    heightCell_.reset();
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

void PaintMap::AddPaint(int chunkX, int chunkY, const std::shared_ptr<Texture>& diffuse,
                        const std::shared_ptr<Texture>& height) {
    if (!world_) return;
    PaintDiffuse().SetTexture("_MainTex", diffuse);
    const Vec3 southWest = ChunkUtility::GetChunkPosition(chunkX, chunkY, kWorldChunkSize) +
                           Vec3(-kWorldChunkSize, 0, -kWorldChunkSize) / 2.0f;
    PaintDiffuse().SetVector("_Chunk", {southWest.x, southWest.z, 0, 0});
    PaintHeight().SetTexture("_MainTex", height);
    Vec3 center;
    float size = 0;
    CalcCoordRT(chunkX, chunkY, center, size);
    const Vec2 atlas(world_->Size());
    const IVec2 cellSize(glm::round(atlas * size / 2.0f));
    const IVec2 corner(glm::round((Vec2(center) - size / 2 + 1.0f) / 2.0f * atlas));
    const Vec2 atlasTexel = 1.0f / atlas;
    PaintDiffuse().SetVector("_Cell", {float(corner.x), float(corner.y), atlasTexel.x, atlasTexel.y});

    // One pair of cells serves every chunk of a flush. Both are drawn before either is copied, so that only the first
    // copy waits for the drawing.
    if (cmd_.Steps().empty()) {
        diffuseCell_ = RenderTarget::Temporary(cellSize);
        heightCell_ = RenderTarget::Temporary(cellSize, {.format = PixelFormat::Red});
        cmd_.SetViewProjection(Mat4(1), Mat4(1));
    }
    const Mat4 whole = Trs({}, {}, Vec3(2));
    cmd_.SetTarget(diffuseCell_);
    cmd_.DrawMesh(quad_, whole, PaintDiffuse());
    cmd_.SetTarget(heightCell_);
    cmd_.DrawMesh(quad_, whole, PaintHeight());
    cmd_.Copy(diffuseCell_, world_, corner);
    cmd_.Copy(heightCell_, height_, corner);
}

void PaintMap::FlushPaint() {
    if (cmd_.Steps().empty()) return;
    cmd_.Execute();
    cmd_.Clear();
    diffuseCell_.reset();
    heightCell_.reset();
    waterMaskStale_ = true;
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
