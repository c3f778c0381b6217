/*
 * Packs rendered letters into one alpha texture and remembers where each lies. Find turns a glyph
 * with its size, shift and outline into a key; on a miss it has the font render the letter,
 * reserves a place on a shelf and copies the coverage into the sheet in main memory. The graphics
 * card gets the changed rows only at the next Upload. A full sheet is replaced by an empty one,
 * which forgets every entry and raises the generation.
 */
#include "engine/ui/text/glyph_atlas.hpp"

#include "engine/time/loop.hpp"

namespace Engine::Ui {
namespace {

constexpr int kFirstSide = 1024;
constexpr int kLaterSide = 2048;
// Sizes and outlines are rounded to this fraction of a pixel.
constexpr float kSteps = 4;
// These limits let size fit in 10 bits of the key and outline in 6; in pixels they are 255.75 and
// 15.75.
constexpr int kMostSizeSteps = 1023;
constexpr int kMostOutlineSteps = 63;

}  // namespace

// The letters' coverage, kept in main memory at a byte a pixel for the uploads after a loss of the context.
class GlyphAtlas::Sheet final : public Texture {
public:
    explicit Sheet(int side)
        : Texture(IVec2(side), TextureOptions{PixelFormat::Alpha}), coverage_(static_cast<size_t>(side) * side) {}

    // A white picture whose opacity is the coverage, with its top left at `corner`.
    void Place(const Image& picture, IVec2 corner) {
        const IVec2 from = glm::max(corner, IVec2(0));
        const IVec2 to = glm::min(corner + picture.Size(), Size());
        if (from.x >= to.x || from.y >= to.y) return;
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) coverage_[Index({x, y})] = picture.At(x - corner.x, y - corner.y).a;
        }
        // An empty range means nothing is waiting. Otherwise one range is stretched over both:
        // rows [10, 20) and [40, 60) become [10, 60).
        const bool clean = staleRows_.x >= staleRows_.y;
        staleRows_ = clean ? IVec2(from.y, to.y) : IVec2(std::min(from.y, staleRows_.x), std::max(to.y, staleRows_.y));
    }

    unsigned Upload() const override {
        // A texture that is new or was lost starts with no contents, so the whole sheet is sent.
        // That also clears the rims, which Place does not mark.
        if (!gpu_) {
            Allocate(Size());
            staleRows_ = {0, Height()};
        }
        if (staleRows_.x < staleRows_.y) {
            const size_t first = Index({0, staleRows_.x}), end = Index({0, staleRows_.y});
            SendChannel(std::span(coverage_).subspan(first, end - first), {Width(), staleRows_.y - staleRows_.x},
                        {0, staleRows_.x});
            staleRows_ = {};
        }
        return gpu_.Name();
    }

private:
    size_t Index(IVec2 pixel) const { return static_cast<size_t>(pixel.y) * static_cast<size_t>(Width()) + pixel.x; }

    std::vector<uint8_t> coverage_;
    // The rows [x, y) differ from what was uploaded.
    mutable IVec2 staleRows_;
};

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    static constexpr auto release = [] { atlas = {}; };
    if (!atlas.texture_) {
        // The plus turns the lambda into a function pointer, which can be compared, so the release
        // is listed once even if the atlas is begun again.
        if (!Loop::At(Phase::Shutdown).Contains(+release)) Loop::At(Phase::Shutdown) += +release;
        atlas.Restart();
    }
    return atlas;
}

void GlyphAtlas::Restart() {
    const int side = texture_ ? kLaterSide : kFirstSide;
    sheet_ = std::make_shared<Sheet>(side);
    texture_ = sheet_;
    entries_.clear();
    cursor_ = {};
    shelfHeight_ = 0;
    ++generation_;
}

IVec2 GlyphAtlas::Allocate(IVec2 size) {
    // A letter too wide for the rest of the shelf opens a new one below the tallest letter so far.
    if (cursor_.x + size.x > texture_->Width()) cursor_ = {0, cursor_.y + std::exchange(shelfHeight_, 0)};
    if (cursor_.y + size.y > texture_->Height()) Restart();
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return std::exchange(cursor_, cursor_ + IVec2(size.x, 0));
}

GlyphAtlas::Entry GlyphAtlas::Find(const Font::Glyph& glyph, float size, int shift, float outline) {
    const int sizeSteps = Clamp(RoundToInt(size * kSteps), 1, kMostSizeSteps);
    const int outlineSteps = Clamp(RoundToInt(outline * kSteps), 0, kMostOutlineSteps);
    // From the top: font id, 22 bits of glyph index, 10 of size, 6 of outline, 2 of shift. Size
    // 20, outline 1.5 and shift 2 give 80, 6 and 2, so the low 18 bits hold 20506.
    const uint64_t key = uint64_t(glyph.font->Id()) << 40 | uint64_t(glyph.index) << 18 |
                         uint64_t(sizeSteps << 8 | outlineSteps << 2 | shift);
    if (const auto known = entries_.find(key); known != entries_.end()) return known->second;

    const Font::Bitmap bitmap =
        glyph.font->Render(glyph.index, sizeSteps / kSteps, float(shift) / kShifts, outlineSteps / kSteps);
    Entry entry;
    if (!bitmap.image.Pixels().empty()) {
        const IVec2 padded = bitmap.image.Size() + 2 * kRim;
        // This may restart the atlas, so the sheet and the texture's size are read only
        // afterwards, and the entry is stored last.
        const IVec2 corner = Allocate(padded);
        sheet_->Place(bitmap.image, corner + kRim);
        const Vec2 topLeft = bitmap.bearing + IVec2(-kRim, kRim), extent = padded, side = texture_->Size();
        entry.rect = {topLeft.x, topLeft.y - extent.y, extent.x, extent.y};
        // Rows count down from the top but v runs up: a padded letter 22 high at row 50 of 1024
        // starts at v = 1 - 72 / 1024.
        entry.uv = {corner.x / side.x, 1 - (corner.y + extent.y) / side.y, extent.x / side.x, extent.y / side.y};
    }
    return entries_[key] = entry;
}

}  // namespace Engine::Ui
