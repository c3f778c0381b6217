#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.hpp"

namespace Engine {

// Pixels in main memory, with straight alpha. As in a picture file, (0, 0) is the top left.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    // None when the bytes are not a PNG.
    static std::optional<Image> FromPng(std::string_view bytes);
    static std::optional<IVec2> PngSize(std::string_view bytes);
    std::string ToPng() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    IVec2 Size() const { return {width_, height_}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Color32& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Color32& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Row by row from the top.
    std::span<Color32> Pixels() { return pixels_; }
    std::span<const Color32> Pixels() const { return pixels_; }

    // What lies outside this image comes out transparent.
    Image Crop(IVec2 corner, IVec2 size) const;
    // Overwrites without blending; what would fall outside is left out.
    void Paste(const Image& source, IVec2 corner);
    void FlipVertically();

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace Engine
