/*
 * Draws one flat quad for each explored hex near the window into a red-only target, then blurs the
 * result into the texture that the ground, map and sky materials read. InitDiscover sets the
 * stamp's picture and makes both textures through InitDiscoverRT; until they exist,
 * ProcessDiscover returns without drawing. The command buffer is filled, executed and cleared
 * within one ProcessDiscover call, with DrawBlur adding the last steps.
 */
#include "terrain/passes/discover_pass.hpp"

#include "data/data_system.hpp"
#include "engine/render/property_block.hpp"
#include "terrain/bake/blur.hpp"
#include "terrain/window/chunk_window.hpp"
#include "world/hex/hex_utility.hpp"
#include "world/map/world_manager.hpp"

using namespace Engine;

namespace {

constexpr int kTextureSize = 512;
constexpr int kBlurSize = 128;
constexpr size_t kStampsPerDraw = 1023;
constexpr float kStampSize = kWorldHexSize * 2.8f;

}  // namespace

bool DiscoverPass::IsChunkInDiscoverRange(Vector2i pivot, Vector3i quadrant) {
    return ChunkWindow::Holds(pivot, {quadrant.x, quadrant.y});
}

// The offset repeats every four chunks, below zero too: x = -1 gives 3 and so 0.75, y = 5 gives 1
// and so -0.25.
Vec4 DiscoverPass::CalcFowDiff(Vector2i pivot) {
    return {float(pivot.x & 3) * 0.25f, float(pivot.y & 3) * -0.25f, 0, 0};
}

void DiscoverPass::InitDiscover(std::shared_ptr<Texture> mask) {
    DrawDiscover().SetTexture("_MainTex", std::move(mask));
    InitDiscoverRT();
}

void DiscoverPass::InitDiscoverRT() {
    stamps_ = std::make_shared<RenderTarget>(IVec2(kTextureSize),
                                             TargetOptions{.format = PixelFormat::Red, .wrap = Wrap::Repeat});
    blurred_ = std::make_shared<PaintedTexture>(IVec2(kTextureSize),
                                                TextureOptions{.format = PixelFormat::Red, .wrap = Wrap::Repeat});
    // The new textures hold no stamps yet, so the next call must draw even for an unchanged window
    // and revision.
    drawn_.reset();
    materials_.SetGroundTexture("_SightTex", blurred_);
    materials_.Map().SetTexture("_SightTex", blurred_);
    materials_.SkyBottom().SetTexture("_DiscoverTex", blurred_);
    materials_.SkyHigh().SetTexture("_DiscoverTex", blurred_);
}

void DiscoverPass::ProcessDiscover(Vector2i pivot) {
    Orv::Data::WorldManager& world = Orv::DataSystem::WorldManager();
    const auto* discovered = stamps_ ? world.GetDiscoverMatrix() : nullptr;
    if (!discovered) return;
    const Drawn wanted{pivot, world.DiscoverRevision()};
    // Nothing shows the texture while the fog is lifted; it is drawn for the window of the moment once it is back.
    if (ShaderGlobals().GetFloat("_Cheat") >= 1 || std::exchange(drawn_, wanted) == wanted) return;

    projection_.SetVerticalProject(cmd_);
    cmd_.SetTarget(stamps_);
    cmd_.ClearTarget(kBlack);
    const Quat flat = FromEuler(90, 0, 0);
    std::vector<Mat4> batch;
    const auto drawBatch = [&] {
        cmd_.DrawInstanced(quad_, batch, DrawDiscover());
        batch.clear();
    };
    for (const auto& [quadrant, hexes] : *discovered) {
        if (!IsChunkInDiscoverRange(pivot, quadrant)) continue;
        for (const Vector2i hex : hexes) {
            batch.push_back(Trs(HexUtility::Hex2Position(hex), flat, Vec3(kStampSize)));
            // Full batches go out at once: 2500 hexes are drawn as 1023, 1023 and 454, the last by
            // the call after the loops.
            if (batch.size() == kStampsPerDraw) drawBatch();
        }
    }
    drawBatch();
    DrawBlur(stamps_, blurred_);
    cmd_.Execute();
    cmd_.Clear();
}

// The blurred stamps are spread over a scratch target of the texture's size and copied into it, so that the frame,
// which reads the texture, never waits for them.
void DiscoverPass::DrawBlur(const std::shared_ptr<RenderTarget>& source,
                            const std::shared_ptr<PaintedTexture>& destination) {
    const auto spread = RenderTarget::Temporary(destination->Size(), {.format = PixelFormat::Red});
    cmd_.Blit(RecordBlur(cmd_, source, kBlurSize, Blur()), spread);
    cmd_.Copy(spread, destination);
}
