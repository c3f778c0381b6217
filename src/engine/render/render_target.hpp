#pragma once

#include <memory>

#include "engine/render/texture.hpp"

namespace Engine {

struct TargetOptions {
    // Rgba, Red, or Depth for a 24-bit depth texture without colour.
    PixelFormat format = PixelFormat::Rgba;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool depthBuffer = false;
    // Below 1, fewer pixels are stored and drawn than the size says.
    float resolution = 1;

    bool operator==(const TargetOptions&) const = default;
};

// A texture that cameras and command buffers draw into. It starts as transparent black.
class RenderTarget final : public Texture {
public:
    explicit RenderTarget(IVec2 size, TargetOptions options = {});

    // A target from a pool, with undefined contents. It goes back when its last holder lets go, which for a command
    // buffer is when that is cleared.
    static std::shared_ptr<RenderTarget> Temporary(IVec2 size, TargetOptions options = {});
    // Frees the pooled targets that nobody has used for some seconds, or all that nobody holds.
    static void TrimTemporaries(bool all = false);

    const TargetOptions& GetTargetOptions() const { return targetOptions_; }
    IVec2 StoredSize() const;
    bool HasDepth() const { return targetOptions_.depthBuffer || targetOptions_.format == PixelFormat::Depth; }

    // Waits for the drawing and gives the stored pixels; transparent black without a display.
    Image ReadPixels() const;

    unsigned Upload() const override;
    // For the painter.
    unsigned Framebuffer() const;

private:
    TargetOptions targetOptions_;
    mutable GpuObject framebuffer_;
    mutable GpuObject depthBuffer_;
};

// A texture that the frame samples but that is painted rarely. It is never drawn into itself: it is painted in a
// scratch target and the painted region is copied here (CommandBuffer::Copy). A target that the driver has drawn into
// may stay its target for long after, and a draw that reads such a target waits for all the drawing before it. It
// starts as transparent black.
class PaintedTexture final : public Texture {
public:
    PaintedTexture(IVec2 size, TextureOptions options);

    // Waits for the copies and gives the pixels; transparent black without a display.
    Image ReadPixels() const;

    unsigned Upload() const override;
};

}  // namespace Engine
