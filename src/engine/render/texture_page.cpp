#include "engine/render/texture_page.hpp"

#include <typeinfo>

namespace Engine {
namespace {

constexpr int kRim = 1;

// The picture within a copy of its own edge pixels.
Image Rimmed(const Image& picture) {
    const IVec2 size = picture.Size();
    Image rimmed(size.x + 2 * kRim, size.y + 2 * kRim);
    rimmed.Paste(picture, IVec2(kRim));
    rimmed.Paste(rimmed.Crop({kRim, 0}, {1, rimmed.Height()}), {0, 0});
    rimmed.Paste(rimmed.Crop({size.x, 0}, {1, rimmed.Height()}), {size.x + kRim, 0});
    rimmed.Paste(rimmed.Crop({0, kRim}, {rimmed.Width(), 1}), {0, 0});
    rimmed.Paste(rimmed.Crop({0, size.y}, {rimmed.Width(), 1}), {0, size.y + kRim});
    return rimmed;
}

// As it is sent, which the worker can make ahead of time.
Image RimmedFromBottom(Image picture) {
    Image rimmed = Rimmed(picture);
    rimmed.FlipVertically();
    return rimmed;
}

}  // namespace

IVec2 TexturePage::Footprint(IVec2 picture) {
    return picture + 2 * kRim;
}

std::optional<IVec2> TexturePage::Add(std::shared_ptr<const Texture> picture) {
    // A render target has no pictures in main memory.
    if (!picture) return std::nullopt;
    const Texture& plain = *picture;
    if (typeid(plain) != typeid(Texture) || plain.Options() != TextureOptions{}) return std::nullopt;
    const IVec2 size = Footprint(picture->Size());
    std::optional<IVec2> corner;
    for (auto first = skyline_.begin(); first != skyline_.end() && first->x + size.x <= Width(); ++first) {
        int top = 0;
        for (auto span = first; span != skyline_.end() && span->x < first->x + size.x; ++span) {
            top = std::max(top, span->top);
        }
        if (top + size.y <= Height() && (!corner || top < corner->y)) corner = IVec2(first->x, top);
    }
    if (!corner) return std::nullopt;
    // The columns under the picture now end at its bottom; the spans it covers in part keep the rest.
    std::vector<Span> skyline;
    const int end = corner->x + size.x;
    for (const Span& span : skyline_) {
        if (span.x < corner->x) skyline.push_back({span.x, std::min(span.width, corner->x - span.x), span.top});
        if (span.x == corner->x) skyline.push_back({corner->x, size.x, corner->y + size.y});
        if (span.x + span.width > end) {
            const int x = std::max(span.x, end);
            skyline.push_back({x, span.x + span.width - x, span.top});
        }
    }
    skyline_ = std::move(skyline);
    placed_.push_back({std::move(picture), *corner});
    // Sent before the next frame is drawn, and so not in the middle of one that may still be drawing from the page,
    // which would wait for it. A page that is not on the graphics processor yet waits for its first draw, as a page
    // of figures that never come into view takes memory for nothing.
    if (gpu_) UploadBeforeDrawing();
    return *corner + kRim;
}

unsigned TexturePage::Upload() const {
    if (!gpu_) {
        Allocate(Size());
        sent_ = 0;
    }
    for (; sent_ < placed_.size(); ++sent_) {
        const Placed& placed = placed_[sent_];
        // Should decoding ahead have failed, decoding here finds why and names it.
        if (std::optional<Image> ahead = placed.ahead.Valid() ? placed.ahead.Take() : std::nullopt) {
            Send(std::move(*ahead), placed.corner, true);
        } else {
            Send(Rimmed(placed.picture->Decoded()), placed.corner);
        }
        placed.ahead = {};
        placed.picture->LetGoOfFile();
    }
    StopKeepingDecodedAhead();
    return gpu_.Name();
}

std::span<const TexturePage::Placed> TexturePage::Unsent() const {
    // A page that is not on the graphics processor sends them all once it is.
    return std::span(placed_).subspan(gpu_ ? std::min(sent_, placed_.size()) : 0);
}

bool TexturePage::AwaitsDecoding() const {
    return !Unsent().empty();
}

void TexturePage::DecodeAhead() const {
    const std::span<const Placed> unsent = Unsent();
    if (unsent.empty() || !KeepDecodedAhead()) return;
    for (const Placed& placed : unsent) {
        if (!placed.ahead.Valid()) placed.ahead = DecodeOnWorker(*placed.picture, RimmedFromBottom);
    }
}

void TexturePage::LetGoOfDecodedAhead() const {
    for (const Placed& placed : placed_) placed.ahead = {};
}

}  // namespace Engine
