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
    world_ = std::make_shared<RenderTarget>(IVec2(size), TargetOptions{.wrap = Wrap::Repeat});
    height_ =
        std::make_shared<RenderTarget>(IVec2(size), TargetOptions{.format = PixelFormat::Red, .wrap = Wrap::Repeat});
    waterMask_ = std::make_shared<RenderTarget>(
        IVec2(kQuadrantsAcross),
        TargetOptions{.format = PixelFormat::Red, .filter = Filter::Nearest, .wrap = Wrap::Repeat});
    waterMaskStale_ = true;
    materials_.SetGroundTexture("_MainTex", world_);
    materials_.PaintOcean().SetTexture("_WaterMask", waterMask_);
    ShaderGlobals().SetTexture("_HeightMap", height_);
}

void PaintMap::ReleaseWorldRT() {
    cmd_.Clear();
    heightCmd_.Clear();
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
    const Mat4 cell = Trs(center, {}, Vec3(size));

    if (cmd_.Steps().empty()) {
        cmd_.SetViewProjection(Mat4(1), Mat4(1));
        cmd_.SetTarget(world_);
        heightCmd_.SetViewProjection(Mat4(1), Mat4(1));
        heightCmd_.SetTarget(height_);
    }
    cmd_.DrawMesh(quad_, cell, PaintDiffuse());
    heightCmd_.DrawMesh(quad_, cell, PaintHeight());
}

void PaintMap::FlushPaint() {
    if (cmd_.Steps().empty()) return;
    cmd_.Execute();
    heightCmd_.Execute();
    cmd_.Clear();
    heightCmd_.Clear();
    waterMaskStale_ = true;
}

bool PaintMap::UpdateWaterMask() {
    FlushPaint();
    if (!waterMask_ || !std::exchange(waterMaskStale_, false)) return false;
    cmd_.Blit(height_, waterMask_, WaterMask());
    cmd_.Execute();
    cmd_.Clear();
    return true;
}
