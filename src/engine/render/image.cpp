/*
 * Converts pictures between PNG bytes and four-channel pixels through stb, and copies rectangles
 * from one picture to another row by row. Decoding asks for four channels whatever the file holds,
 * so the result can be copied into the pixel array as it is. Cropping is pasting into a new
 * transparent image, so one routine does the clipping for both.
 */
#include "engine/render/image.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

constexpr int kChannels = 4;
constexpr std::string_view kPngSignature = "\x89PNG";

const stbi_uc* Start(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

}  // namespace

// Negative sizes become 0. The pixel count uses the clamped members, which are declared before
// pixels_ and so are already set.
Image::Image(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_, fill) {}

std::optional<IVec2> Image::PngSize(std::string_view bytes) {
    IVec2 size;
    if (!bytes.starts_with(kPngSignature)) return std::nullopt;
    if (!stbi_info_from_memory(Start(bytes), static_cast<int>(bytes.size()), &size.x, &size.y, nullptr)) {
        return std::nullopt;
    }
    return size;
}

std::optional<Image> Image::FromPng(std::string_view bytes) {
    // stb reads other formats as well; this check keeps them out.
    if (!bytes.starts_with(kPngSignature)) return std::nullopt;
    int width = 0, height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(Start(bytes), static_cast<int>(bytes.size()), &width, &height, nullptr, kChannels),
        stbi_image_free);
    if (!decoded) return std::nullopt;
    Image image(width, height);
    std::memcpy(static_cast<void*>(image.pixels_.data()), decoded.get(), image.pixels_.size() * kChannels);
    return image;
}

std::string Image::ToPng() const {
    std::string bytes;
    if (pixels_.empty()) return bytes;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &bytes, width_, height_, kChannels, pixels_.data(), width_ * kChannels);
    return bytes;
}

Image Image::Crop(IVec2 corner, IVec2 size) const {
    Image part(size.x, size.y);
    // With corner (10, 5), pixel (12, 6) of this image lands at (2, 1) of the part.
    part.Paste(*this, -corner);
    return part;
}

void Image::Paste(const Image& source, IVec2 corner) {
    // Clips to this image. A source 4 wide pasted at x = -1 gives columns 0 to 2 here, read from
    // source columns 1 to 3.
    const IVec2 from = glm::max(corner, IVec2(0));
    const IVec2 to = glm::min(corner + source.Size(), Size());
    // With no columns to copy, the addresses taken below could lie outside the pixels. An empty
    // range of rows just skips the loop.
    if (from.x >= to.x) return;
    for (int y = from.y; y < to.y; ++y) {
        std::copy_n(&source.At(from.x - corner.x, y - corner.y), to.x - from.x, &At(from.x, y));
    }
}

void Image::FlipVertically() {
    if (pixels_.empty()) return;
    // An odd middle row stays in place: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + width_, &At(0, height_ - 1 - y));
}

}  // namespace Engine
