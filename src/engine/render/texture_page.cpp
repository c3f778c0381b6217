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
    IVec2 corner = cursor_;
    if (corner.x + size.x > Width()) corner = {0, corner.y + rowHeight_};
    if (corner.x + size.x > Width() || corner.y + size.y > Height()) return std::nullopt;
    if (corner.y != cursor_.y) rowHeight_ = 0;
    rowHeight_ = std::max(rowHeight_, size.y);
    cursor_ = corner + IVec2(size.x, 0);
    placed_.push_back({std::move(picture), corner});
    return corner + kRim;
}

unsigned TexturePage::Upload() const {
    if (!gpu_) {
        Allocate(Size());
        sent_ = 0;
    }
    for (; sent_ < placed_.size(); ++sent_) {
        const Placed& placed = placed_[sent_];
        Send(Rimmed(placed.picture->Decoded()), placed.corner);
    }
    return gpu_.Name();
}

}  // namespace Engine
