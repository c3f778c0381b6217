#include "engine/ui/text/glyph_atlas.hpp"

#include "engine/time/loop.hpp"

namespace Engine::Ui {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLaterSide = 2048;
// Sizes and outlines are rounded to this fraction of a pixel.
constexpr float kSteps = 4;
constexpr int kMostSizeSteps = 1023;
constexpr int kMostOutlineSteps = 63;
// A clear rim lets a scaled or turned letter fade out at its edges.
constexpr int kRim = 1;
constexpr Color32 kBlank{255, 255, 255, 0};

}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    static constexpr auto release = [] { atlas = {}; };
    if (!atlas.texture_) {
        if (!Loop::At(Phase::Shutdown).Contains(+release)) Loop::At(Phase::Shutdown) += +release;
        atlas.Restart();
    }
    return atlas;
}

void GlyphAtlas::Restart() {
    const int side = texture_ ? kLaterSide : kFirstSide;
    texture_ = std::make_shared<Texture>(Engine::Image(side, side, kBlank), TextureOptions{PixelFormat::Alpha});
    entries_.clear();
    cursor_ = {};
    shelfHeight_ = 0;
    ++generation_;
}

IVec2 GlyphAtlas::Allocate(IVec2 size) {
    if (cursor_.x + size.x > texture_->Width()) cursor_ = {0, cursor_.y + std::exchange(shelfHeight_, 0)};
    if (cursor_.y + size.y > texture_->Height()) Restart();
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return std::exchange(cursor_, cursor_ + IVec2(size.x, 0));
}

GlyphAtlas::Entry GlyphAtlas::Find(const Font::Glyph& glyph, float size, int shift, float outline) {
    const int sizeSteps = Clamp(RoundToInt(size * kSteps), 1, kMostSizeSteps);
    const int outlineSteps = Clamp(RoundToInt(outline * kSteps), 0, kMostOutlineSteps);
    const uint64_t key = uint64_t(glyph.font->Id()) << 40 | uint64_t(glyph.index) << 18 |
                         uint64_t(sizeSteps << 8 | outlineSteps << 2 | shift);
    if (const auto known = entries_.find(key); known != entries_.end()) return known->second;

    const Font::Bitmap bitmap =
        glyph.font->Render(glyph.index, sizeSteps / kSteps, float(shift) / kShifts, outlineSteps / kSteps);
    Entry entry;
    if (!bitmap.image.Pixels().empty()) {
        const IVec2 padded = bitmap.image.Size() + 2 * kRim;
        const IVec2 corner = Allocate(padded);
        texture_->Write(bitmap.image, corner + kRim);
        const Vec2 topLeft = bitmap.bearing + IVec2(-kRim, kRim), extent = padded, side = texture_->Size();
        entry.rect = {topLeft.x, topLeft.y - extent.y, extent.x, extent.y};
        entry.uv = {corner.x / side.x, 1 - (corner.y + extent.y) / side.y, extent.x / side.x, extent.y / side.y};
    }
    return entries_[key] = entry;
}

}  // namespace Engine::Ui
