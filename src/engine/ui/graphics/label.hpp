#pragma once

#include <span>
#include <string>

#include "engine/ui/graphics/graphic.hpp"

namespace Engine::Ui {

class Font;
struct TextLayout;
struct TextOptions;

// What is drawn behind the letters: a text's "font material". Lengths are in units.
struct TextEffect {
    void Describe(Fields& fields);
    bool operator==(const TextEffect&) const = default;

    float outline = 0;
    Color outlineColor = kBlack;
    Vec2 shadow;
    Color shadowColor = kBlack.WithAlpha(0.6f);
};

// Multiplies each letter's colour, corner by corner.
struct TextGradient {
    bool operator==(const TextGradient&) const = default;

    Color topLeft, topRight, bottomLeft, bottomRight;
};

// One character of a label, in the space of its object.
struct GlyphQuad {
    bool visible = false;
    // Bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> corners;
};

// UTF-8 text, which may hold <color=#rrggbb>, <color=palette name> and <size=18> with their closing tags.
class Label : public Graphic {
public:
    // What becomes of text that is too large for the box. Shrink goes down to `minSize`, and then ends in an ellipsis.
    enum class Overflow { Shrink, Spill, Ellipsis, Page };

    Label();
    ~Label() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);

    float FontSize() const { return size_; }
    void SetFontSize(float size);
    void SetAlignment(Anchor align);
    // Off, tags are shown as they stand.
    void SetRichText(bool rich);

    const TextEffect& Effect() const { return effect_; }
    void SetEffect(const TextEffect& effect) { Change(effect_, effect); }
    const std::optional<TextGradient>& Gradient() const { return gradient_; }
    void SetGradient(const std::optional<TextGradient>& gradient) { Change(gradient_, gradient); }

    // Pages count from 1. The count is right at once after a change of the text.
    int Page() const { return page_; }
    void SetPage(int page);
    int PageCount();

    // Of the text on unbroken lines, and of the text at the box's width.
    float PreferredWidth() { return PreferredLength(kHorizontal); }
    float PreferredHeight() { return PreferredLength(kVertical); }
    // Around the text as it is laid out now.
    Rect TextBounds();

    // Lays the text out afresh and gives its characters, tags aside. Corners that the caller moves stay so until the
    // text is next laid out; HasEditedGlyphs tells whether that has happened.
    std::span<GlyphQuad> EditGlyphs();
    bool HasEditedGlyphs();

    // Where the pen stands before that character, or after the last.
    float PenPosition(size_t character);

    float PreferredLength(Axis axis) override;
    void Describe(Fields& fields) override;

protected:
    void Prepare(float pixelsPerUnit, bool pixelExact) override;
    void BuildGeometry(Geometry& geometry) override;

private:
    TextOptions Options();
    const TextLayout& CurrentLayout();
    void InvalidateLayout();
    // These four need the current layout.
    int ShownPage() const;
    bool Shows(size_t character) const;
    Vec2 StartOfLine(size_t index) const;
    Rect CellOf(size_t character) const;
    void AddGlyphs(Geometry& geometry, float outline, Vec2 offset, const Color* plain) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float size_ = 18;
    float minSize_ = 10;
    float lineSpacing_ = 1;
    float letterSpacing_ = 0;
    Anchor align_ = Anchor::Center;
    Overflow overflow_ = Overflow::Shrink;
    bool wrap_ = false;
    bool rich_ = true;
    int page_ = 1;
    TextEffect effect_;
    std::optional<TextGradient> gradient_;

    std::unique_ptr<TextLayout> layout_;
    Vec2 laidOutFor_;
    std::optional<float> preferredWidth_;
    // The width that it was measured at, and the height.
    std::optional<Vec2> preferredHeight_;
    std::vector<GlyphQuad> edited_;
    float rasterScale_ = 0;
    // The letters' pixels fall on the screen's one for one, so their clear rims would cover nothing and are left out.
    bool rimless_ = false;
    float shownScale_ = 0;
    // Frame numbers.
    int64_t shownIn_ = 0;
    int64_t rescaledIn_ = 0;
    int atlasGeneration_ = 0;
};

constexpr auto EnumNames(Label::Overflow) {
    return std::array{"shrink", "spill", "ellipsis", "page"};
}

}  // namespace Engine::Ui

// In YAML: [top, bottom], or [top left, top right, bottom left, bottom right].
template <>
struct Engine::FieldCodec<Engine::Ui::TextGradient> {
    static void Read(const DataNode& node, Ui::TextGradient& gradient, const ReadContext& context);
    static DataNode Write(const Ui::TextGradient& gradient);
};
