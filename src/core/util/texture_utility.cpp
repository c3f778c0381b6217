/*
 * Copies the pixels of a render target into a new texture. The three public functions differ in
 * the pixel format and in a per-pixel conversion, which they hand to one shared routine.
 */
#include "core/util/texture_utility.hpp"

#include "engine/render/painter.hpp"
#include "engine/render/render_target.hpp"

namespace TextureUtility {

using namespace Engine;

namespace {

std::shared_ptr<Texture> ReadBack(const RenderTarget& source, PixelFormat format, Color32 (*convert)(Color32)) {
    Image image = source.ReadPixels();
    // When there is a current painter it loses its target here, whichever that was; a caller that
    // goes on drawing to a target has to set it again.
    if (Painter* painter = Painter::Current()) painter->SetTarget(nullptr);
    // The pixels are converted in place, before the image is moved into the texture.
    for (Color32& pixel : image.Pixels()) pixel = convert(pixel);
    return std::make_shared<Texture>(std::move(image), TextureOptions{.format = format, .wrap = Wrap::Clamp});
}

}  // namespace

std::shared_ptr<Texture> RenderTexture2Texture2D(const RenderTarget& renderTexture) {
    return ReadBack(renderTexture, PixelFormat::Rgb, [](Color32 pixel) { return Color32{pixel.r, pixel.g, pixel.b}; });
}

std::shared_ptr<Texture> RenderTexture2Texture2DPluseAlpha(const RenderTarget& renderTexture) {
    return ReadBack(renderTexture, PixelFormat::Rgba, [](Color32 pixel) { return pixel; });
}

std::shared_ptr<Texture> RenderTexture2Alpha8(const RenderTarget& renderTexture) {
    // Red becomes the alpha, whatever alpha the source had: a pixel with red 200 gets alpha 200.
    return ReadBack(renderTexture, PixelFormat::Alpha, [](Color32 pixel) { return Color32{.a = pixel.r}; });
}

}  // namespace TextureUtility
