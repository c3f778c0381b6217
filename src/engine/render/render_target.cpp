/*
 * Gives drawable textures their storage on the graphics card and pools the temporary ones. Nothing
 * is allocated at construction: the first Upload, which Framebuffer also calls, makes the storage
 * and clears it, and later calls return the same name. Reading back goes through the current
 * Painter, and without one the image is a blank one of the right size.
 */
#include "engine/render/render_target.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include "engine/render/painter.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

// Counted from when a target was last handed out, not from when it was let go.
constexpr double kTemporaryKeptSeconds = 5;

struct Pooled {
    // The pool's own pointer is the one that remains. Keeping another copy in this file would make
    // a target look taken forever.
    bool IsFree() const { return target.use_count() == 1; }

    std::shared_ptr<RenderTarget> target;
    double lastUse;
};

std::vector<Pooled> temporaries;

// Clears the bound framebuffer whatever the painter has switched off, and leaves its switches as they were.
void ClearEverything() {
    // glClear obeys the colour mask, the depth mask and the scissor, so each is saved, opened up
    // and put back.
    GLboolean channels[4], depthWrite;
    glGetBooleanv(GL_COLOR_WRITEMASK, channels);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    const bool clipped = glIsEnabled(GL_SCISSOR_TEST);
    glColorMask(true, true, true, true);
    glDepthMask(true);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(channels[0], channels[1], channels[2], channels[3]);
    glDepthMask(depthWrite);
    if (clipped) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

RenderTarget::RenderTarget(IVec2 size, TargetOptions options)
    : Texture(glm::max(size, IVec2(1)), {options.format, options.filter, options.wrap}), targetOptions_(options) {}

std::shared_ptr<RenderTarget> RenderTarget::Temporary(IVec2 size, TargetOptions options) {
    for (Pooled& pooled : temporaries) {
        // Size and options must match exactly; a larger free target is not used instead.
        if (!pooled.IsFree() || pooled.target->Size() != size || pooled.target->targetOptions_ != options) continue;
        pooled.lastUse = Time::Unscaled();
        return pooled.target;
    }
    temporaries.push_back({std::make_shared<RenderTarget>(size, options), Time::Unscaled()});
    // The returned pointer is a second holder, so the target is not free until the caller drops
    // it.
    return temporaries.back().target;
}

void RenderTarget::TrimTemporaries(bool all) {
    std::erase_if(temporaries, [all](const Pooled& pooled) {
        return pooled.IsFree() && (all || Time::Unscaled() - pooled.lastUse > kTemporaryKeptSeconds);
    });
}

IVec2 RenderTarget::StoredSize() const {
    const float resolution = targetOptions_.resolution;
    // 200 by 100 at a resolution of 0.25 stores 50 by 25. A side that rounds to 0 is stored as 1.
    return glm::max(IVec2(RoundToInt(Width() * resolution), RoundToInt(Height() * resolution)), IVec2(1));
}

Image RenderTarget::ReadPixels() const {
    Painter* painter = Painter::Current();
    // Depth targets are not read back; they give a blank image.
    if (!painter || targetOptions_.format == PixelFormat::Depth) return Image(StoredSize().x, StoredSize().y);
    return painter->ReadPixels(this);
}

unsigned RenderTarget::Upload() const {
    if (gpu_) return gpu_.Name();
    const IVec2 size = StoredSize();
    Allocate(size);

    GLint previous = 0;
    // Upload may come in the middle of drawing elsewhere, so the binding found here is put back at
    // the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    framebuffer_ = GpuObject(GpuObject::Kind::Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.Name());
    const bool depthOnly = targetOptions_.format == PixelFormat::Depth;
    // A depth-only target has its texture as the depth attachment and no colour attachment at all.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, depthOnly ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           gpu_.Name(), 0);
    if (targetOptions_.depthBuffer && !depthOnly) {
        depthBuffer_ = GpuObject(GpuObject::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_.Name());
        // Uses the stored size, the same as the colour texture's, so both cover the same pixels.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_.Name());
    }
    // Must come after the attachments and before the old framebuffer is bound again, as it clears
    // whatever is bound.
    ClearEverything();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previous);
    return gpu_.Name();
}

PaintedTexture::PaintedTexture(IVec2 size, TextureOptions options) : Texture(glm::max(size, IVec2(1)), options) {}

Image PaintedTexture::ReadPixels() const {
    Painter* painter = Painter::Current();
    if (!painter) return Image(Width(), Height());
    return painter->ReadPixels(*this);
}

unsigned PaintedTexture::Upload() const {
    if (gpu_) return gpu_.Name();
    Allocate(Size());
    // Sent a band of rows at a time, so that not the whole of a large texture is held twice.
    constexpr size_t kBandBytes = size_t{256} << 10;
    const bool oneChannel = Options().format == PixelFormat::Red || Options().format == PixelFormat::Alpha;
    const int rowBytes = Width() * (oneChannel ? 1 : 4);
    // A 1024 by 1024 texture of four channels has rows of 4096 bytes, so a band is 64 rows and 16
    // bands are sent. The clamp keeps at least one row when a row is larger than a band, and no
    // more rows than there are.
    const int band = std::clamp(static_cast<int>(kBandBytes) / rowBytes, 1, Height());
    const std::vector<uint8_t> zeros(static_cast<size_t>(rowBytes) * band);
    // Rows are packed tightly: by default each would be expected to start at a multiple of 4
    // bytes, which one-channel rows need not do.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int row = 0; row < Height(); row += band) {
        // The last band may be shorter: of 100 rows in bands of 64, it has 36.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, Width(), std::min(band, Height() - row),
                        oneChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    }
    return gpu_.Name();
}

unsigned RenderTarget::Framebuffer() const {
    // The framebuffer is made by Upload, so its name means nothing before this.
    Upload();
    return framebuffer_.Name();
}

}  // namespace Engine
