#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/texture.hpp"
#include "engine/ui/text/font.hpp"

namespace Engine::Ui {

// The one texture that holds the letters of every font, each at exactly the size at which it is shown.
class GlyphAtlas {
public:
    // Letters are placed to this fraction of a pixel.
    static constexpr int kShifts = 3;
    // Pixels of clear rim around each letter, which let a scaled or turned letter fade out at its edges.
    static constexpr int kRim = 1;

    struct Entry {
        // In pixels from the pen; empty for a blank.
        Rect rect;
        Rect uv;
    };

    static GlyphAtlas& Instance();

    // Size and outline are in pixels; the shift is below kShifts.
    Entry Find(const Font::Glyph& glyph, float size, int shift, float outline);

    // When the texture is full a new one is begun, in a new generation. Entries from before belong to the old one.
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    int Generation() const { return generation_; }

private:
    class Sheet;

    void Restart();
    IVec2 Allocate(IVec2 size);

    std::shared_ptr<Sheet> sheet_;
    std::shared_ptr<Texture> texture_;
    std::unordered_map<uint64_t, Entry> entries_;
    int generation_ = 0;
    // Letters stand side by side on shelves.
    IVec2 cursor_;
    int shelfHeight_ = 0;
};

}  // namespace Engine::Ui
