/*
 * Reads a typeface from memory through FreeType, finds the glyph and advance of a character, and
 * draws single glyphs as white pictures with their coverage as alpha. Advances and kerning are for
 * a font size of 1, so a layout multiplies them by its own size, while Render works in pixels.
 * Find keeps its answers and turns to a fallback for missing characters, so kerning and drawing
 * must go through the font named in the Glyph.
 */
#include "engine/ui/text/font.hpp"

#include <ft2build.h>

#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/base/guard.hpp"

namespace Engine::Ui {
namespace {

constexpr std::string_view kDefaultFont = "Fonts/Lato-Regular";
constexpr std::string_view kFallbackFont = "Fonts/wqy-microhei";
constexpr float kUnitsPerPixel = 64;

int lastFontId = 0;

// Blending in display space makes light letters on a dark ground look thin; this gives the weight back.
uint8_t Weighted(uint8_t coverage) {
    // Built once, on first use. The ends stay at 0 and 255 while the middle rises: 128 becomes
    // 147, and 64 becomes 84.
    static const auto table = [] {
        std::array<uint8_t, 256> made{};
        for (size_t i = 0; i < made.size(); ++i) made[i] = uint8_t(std::pow(i / 255.0f, 0.8f) * 255 + 0.5f);
        return made;
    }();
    return table[coverage];
}

void Fatten(FT_Library library, FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, RoundToInt(pixels * kUnitsPerPixel), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                   0);
    // The outer border takes the place of `glyph`, and the plain shape is freed.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

}  // namespace

Font::Font(std::string bytes) : bytes_(std::move(bytes)), id_(++lastFontId) {
    if (FT_Init_FreeType(&library_) != 0) return;
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes_.data());
    // FreeType reads from `bytes_` without copying it, so the string must stay unchanged for as
    // long as the face lives.
    if (FT_New_Memory_Face(library_, data, static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0) face_ = nullptr;
}

Font::~Font() {
    // Frees the face along with the library, before `bytes_` goes.
    FT_Done_FreeType(library_);
}

std::shared_ptr<Font> Font::Load(const ResourceFile& file) {
    std::shared_ptr<Font> font(new Font(file.bytes));
    if (!font->face_ || !FT_IS_SCALABLE(font->face_)) file.Fail("not a scalable font");
    return font;
}

std::shared_ptr<Font> Font::Default() {
    return Resources::Load<Font>(kDefaultFont);
}

bool Font::IsBold() const {
    return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

const Font::Glyph& Font::Find(char32_t character) {
    const auto [entry, isNew] = glyphs_.try_emplace(character);
    Glyph& glyph = entry->second;
    if (!isNew) return glyph;

    glyph = {this, FT_Get_Char_Index(face_, character)};
    if (glyph.index == 0) {
        if (!fallback_) fallback_ = Resources::Load<Font>(kFallbackFont);
        // The fallback font can be handed itself here. Keeping that would make it own itself, and
        // Find would return the entry it has only half filled in. Without a fallback, the glyph
        // stays at index 0 with that glyph's advance.
        if (fallback_.get() == this) fallback_ = nullptr;
        if (fallback_) return glyph = fallback_->Find(character);
    }
    FT_Fixed advance = 0;
    FT_Get_Advance(face_, glyph.index, FT_LOAD_NO_SCALE, &advance);
    glyph.advance = static_cast<float>(advance) / face_->units_per_EM;
    return glyph;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    FT_Vector kerning{};
    if (FT_HAS_KERNING(face_)) FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) / face_->units_per_EM;
}

Font::Bitmap Font::Render(uint32_t index, float size, float shift, float outline) const {
    // Light hinting aligns heights with the pixels and leaves widths alone, so one layout serves every scale.
    FT_Glyph glyph = nullptr;
    // At 72 dpi a point is a pixel, and sizes go in as 64ths: 20.25 becomes 1296.
    if (FT_Set_Char_Size(face_, 0, RoundToInt(size * kUnitsPerPixel), 72, 72) != 0 ||
        FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face_->glyph, &glyph) != 0) {
        return {};
    }
    // Captured by reference because Fatten and FT_Glyph_To_Bitmap replace `glyph`; whichever
    // object it holds at the end is freed.
    const AtScopeEnd release([&] { FT_Done_Glyph(glyph); });
    if (outline > 0) Fatten(library_, glyph, outline);
    FT_Vector origin{RoundToInt(shift * kUnitsPerPixel), 0};
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, true) != 0) return {};

    const auto& rendered = *reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& source = rendered.bitmap;
    Bitmap bitmap{Engine::Image(int(source.width), int(source.rows)), {rendered.left, rendered.top}};
    for (int y = 0; y < bitmap.image.Height(); ++y) {
        for (int x = 0; x < bitmap.image.Width(); ++x) {
            bitmap.image.At(x, y) = {255, 255, 255, Weighted(source.buffer[y * source.pitch + x])};
        }
    }
    return bitmap;
}

}  // namespace Engine::Ui
