#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/math.hpp"
#include "engine/io/resources.hpp"
#include "engine/render/image.hpp"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Engine::Ui {

// A typeface. Characters that it lacks come from the Chinese fallback.
class Font final : public Asset {
public:
    struct Glyph {
        Font* font = nullptr;
        uint32_t index = 0;
        // For a font size of 1.
        float advance = 0;
    };

    struct Bitmap {
        // White, with the coverage as opacity.
        Engine::Image image;
        // From the pen to the top left corner, y up.
        IVec2 bearing;
    };

    static constexpr std::string_view kExtensions = "ttf ttc otf";
    static std::shared_ptr<Font> Load(const ResourceFile& file);
    static std::shared_ptr<Font> Default();

    ~Font() override;

    bool IsBold() const;
    const Glyph& Find(char32_t character);
    // For a font size of 1.
    float Kerning(uint32_t left, uint32_t right) const;
    // All in pixels: `shift` moves it right by a fraction of one, and `outline` fattens it.
    Bitmap Render(uint32_t index, float size, float shift, float outline) const;

    // Never the same for two fonts, even after one has gone.
    int Id() const { return id_; }
    std::string_view Bytes() const { return bytes_; }
    size_t MemoryBytes() const override { return bytes_.size(); }

private:
    explicit Font(std::string bytes);

    std::string bytes_;
    int id_;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::shared_ptr<Font> fallback_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace Engine::Ui
