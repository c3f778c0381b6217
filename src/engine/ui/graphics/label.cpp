/*
 * Lays out text on demand and draws each shown character as a quad from the shared glyph atlas.
 * Changes that affect the layout drop it together with the measured sizes, and CurrentLayout makes
 * it again when it is missing or the box has another size. Before drawing, Prepare brings the
 * layout up to date and settles the scale at which letters are rasterised; BuildGeometry then
 * relies on both. The const helpers read `layout_` unchecked, so CurrentLayout has to run before
 * them.
 */
#include "engine/ui/graphics/label.hpp"

#include "engine/time/time.hpp"
#include "engine/ui/display_list.hpp"
#include "engine/ui/text/glyph_atlas.hpp"
#include "engine/ui/text/text_layout.hpp"

namespace Engine::Ui {
namespace {

// A scale that has held for this many frames gets letters of exactly its size.
constexpr int kSteadyFrames = 6;
// While the scale changes, letters are stretched within these bounds before others are made.
constexpr float kLeastStretch = 0.7f;
constexpr float kMostStretch = 1.2f;
// Neighbouring steps differ by a factor of about 1.26, so rounding to the nearest one stretches a
// letter by at most about 1.12 either way, which is within the bounds above.
constexpr float kRasterStepsPerDoubling = 3;
constexpr float kLargestRaster = 250;
// Of a character's cell below the baseline, in font sizes.
constexpr float kDescent = 0.15f;
// The fallback font has one weight; in a bold text its strokes are widened by this much on each side, in font sizes.
constexpr float kFallbackBolding = 0.011f;

// `at` runs from the bottom left (0, 0) to the top right (1, 1).
Color GradientAt(const TextGradient& gradient, Vec2 at) {
    return Lerp(Lerp(gradient.bottomLeft, gradient.bottomRight, at.x), Lerp(gradient.topLeft, gradient.topRight, at.x),
                at.y);
}

}  // namespace

void TextEffect::Describe(Fields& fields) {
    fields.Add("outline", outline);
    fields.Add("outlineColor", outlineColor);
    fields.Add("shadow", shadow);
    fields.Add("shadowColor", shadowColor);
}

Label::Label() : Graphic(false) {}
// Defined here because the header only declares TextLayout, and destroying the unique_ptr needs
// the complete type.
Label::~Label() = default;

void Label::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("text", text_);
    fields.Add("font", font_);
    fields.Add("size", size_);
    fields.Add("minSize", minSize_);
    fields.Add("lineSpacing", lineSpacing_);
    fields.Add("letterSpacing", letterSpacing_);
    fields.Add("align", align_);
    fields.Add("overflow", overflow_);
    fields.Add("wrap", wrap_);
    fields.Add("rich", rich_);
    fields.Add("gradient", gradient_);
    effect_.Describe(fields);
}

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    InvalidateLayout();
}

void Label::SetFontSize(float size) {
    if (std::exchange(size_, size) != size) InvalidateLayout();
}

void Label::SetAlignment(Anchor align) {
    if (std::exchange(align_, align) != align) InvalidateLayout();
}

void Label::SetRichText(bool rich) {
    if (std::exchange(rich_, rich) != rich) InvalidateLayout();
}

void Label::SetPage(int page) {
    if (std::exchange(page_, page) != page) InvalidateLayout();
}

int Label::PageCount() {
    return CurrentLayout().PageCount();
}

// Does not mark the geometry stale itself: the next CurrentLayout, which Prepare calls before each
// use of the geometry, finds no layout, makes one and invalidates.
void Label::InvalidateLayout() {
    GetBox().RequestLayout();
    layout_.reset();
    preferredWidth_.reset();
    preferredHeight_.reset();
}

TextOptions Label::Options() {
    if (!font_) font_ = Font::Default();
    // Pages are made of wrapped lines, so that mode wraps whatever `wrap_` says.
    const bool wraps = wrap_ || overflow_ == Overflow::Page;
    return {font_.get(), Clamp(size_, 1.0f, kLargestRaster), lineSpacing_, letterSpacing_, rich_, wraps};
}

const TextLayout& Label::CurrentLayout() {
    const Vec2 room = GetBox().Size();
    // The box may be resized without the label being told, so the size that the layout was made
    // for is compared too.
    if (layout_ && room == laidOutFor_) return *layout_;

    TextOptions options = Options();
    options.room = room;
    if (overflow_ == Overflow::Shrink) options.shrinkTo = std::max(minSize_, 1.0f);
    options.ellipsis = overflow_ == Overflow::Shrink || overflow_ == Overflow::Ellipsis;
    options.pages = overflow_ == Overflow::Page;
    layout_ = std::make_unique<TextLayout>(text_, options);
    laidOutFor_ = room;
    // Edited corners belong to the characters of the old layout by index, so they cannot outlive
    // it.
    edited_.clear();
    Invalidate();
    return *layout_;
}

// Measures with layouts of its own that leave shrinking, ellipsis and pages unset. The wish
// therefore reflects the full font size and not what the box now forces on the text.
float Label::PreferredLength(Axis axis) {
    if (axis == kHorizontal) {
        if (!preferredWidth_) preferredWidth_ = TextLayout(text_, Options()).Width();
        return *preferredWidth_;
    }
    const float width = GetBox().Size().x;
    // The height depends on where lines break, so it is kept along with its width and measured
    // again when the box has another.
    if (!preferredHeight_ || preferredHeight_->x != width) {
        TextOptions options = Options();
        options.room.x = width;
        preferredHeight_ = {width, TextLayout(text_, options).pageHeights.front()};
    }
    return preferredHeight_->y;
}

int Label::ShownPage() const {
    // `page_` itself is left alone: page 9 of a text with 3 pages shows the third, and the ninth
    // appears once the text is long enough.
    return Clamp(page_, 1, layout_->PageCount());
}

Vec2 Label::StartOfLine(size_t index) const {
    const TextLayout::Line& line = layout_->lines[index];
    const Rect& rect = GetBox().LocalRect();
    const Vec2 align = PointOf(align_);
    // Pages count from 1 and the heights from 0.
    const float height = layout_->pageHeights[line.page - 1];
    // Baselines are measured down from the top of the page, while y grows upwards. In a box 100
    // high starting at 0, a page 40 high aligned at 0.5 has its top at 70, and a baseline of 12
    // puts the line at 58.
    return {rect.x + (rect.width - line.width) * align.x,
            rect.y + (rect.height - height) * align.y + height - line.baseline};
}

Rect Label::CellOf(size_t character) const {
    const TextLayout::Character& one = layout_->characters[character];
    const Vec2 start = StartOfLine(one.line);
    // The least width keeps characters without an advance from causing a division by zero in
    // AddGlyphs, which divides by the cell's size. At size 20 the cell begins 3 units below the
    // baseline.
    return {start.x + one.x, start.y - one.size * kDescent, std::max(one.advance, 0.01f), one.size};
}

bool Label::Shows(size_t character) const {
    const TextLayout::Character& one = layout_->characters[character];
    // Spaces and control characters keep their place in the layout but draw nothing.
    return one.code > U' ' && layout_->lines[one.line].page == ShownPage();
}

Rect Label::TextBounds() {
    std::optional<Rect> bounds;
    for (size_t i = 0; i < CurrentLayout().characters.size(); ++i) {
        if (!Shows(i)) continue;
        const Rect cell = CellOf(i), sofar = bounds.value_or(cell);
        bounds = Rect::FromCorners(glm::min(sofar.Min(), cell.Min()), glm::max(sofar.Max(), cell.Max()));
    }
    return bounds.value_or(Rect());
}

float Label::PenPosition(size_t character) {
    const size_t count = CurrentLayout().characters.size();
    // Relies on the layout having a line even when it has no characters.
    if (count == 0) return StartOfLine(0).x;
    return character < count ? CellOf(character).x : CellOf(count - 1).Max().x;
}

std::span<GlyphQuad> Label::EditGlyphs() {
    // CurrentLayout may clear `edited_`, so it has to run before the resize; the span returned is
    // good only until the text is next laid out.
    edited_.resize(CurrentLayout().characters.size());
    for (size_t i = 0; i < edited_.size(); ++i) {
        const Vec2 low = CellOf(i).Min(), high = CellOf(i).Max();
        // Every call starts again from the laid out corners, so earlier moves do not add up.
        edited_[i] = {Shows(i), {low, Vec2(low.x, high.y), high, Vec2(high.x, low.y)}};
    }
    // The caller writes through the span unnoticed. Moves made after the geometry is next built
    // show only once something invalidates it again, such as another call of this method.
    Invalidate();
    return edited_;
}

bool Label::HasEditedGlyphs() {
    CurrentLayout();
    return !edited_.empty();
}

void Label::Prepare(float pixelsPerUnit, bool pixelExact) {
    CurrentLayout();
    // Stored texture coordinates belong to one generation of the atlas, so a new one forces a
    // rebuild.
    Change(atlasGeneration_, GlyphAtlas::Instance().Generation());

    // Limits the raster size of letters at the label's font size: at size 50 the scale stops at 5,
    // even if a unit covers 8 pixels.
    const float wanted = std::min(pixelsPerUnit, kLargestRaster / std::max(size_, 1.0f));
    const int64_t frame = Time::FrameCount();
    // True when the label was not prepared in the previous frame or has no scale yet. The exchange
    // stands first so that it runs every time.
    const bool justAppeared = std::exchange(shownIn_, frame) < frame - 1 || rasterScale_ == 0;
    if (std::exchange(shownScale_, wanted) != wanted) rescaledIn_ = frame;
    // A label that has just appeared has no earlier letters worth stretching, so it takes the
    // exact scale at once.
    if (justAppeared || frame - rescaledIn_ >= kSteadyFrames) {
        Change(rasterScale_, wanted);
    } else if (wanted < rasterScale_ * kLeastStretch || wanted > rasterScale_ * kMostStretch) {
        // Rounded steps let nearby scales during a zoom share letters: 1.7 gives 2.3 steps, rounds
        // to 2 and becomes about 1.59.
        const float steps = std::round(std::log2(wanted) * kRasterStepsPerDoubling);
        Change(rasterScale_, std::exp2(steps / kRasterStepsPerDoubling));
    }
    // A gradient's corners would take other colours, and moved corners stretch the letters.
    Change(rimless_, pixelExact && rasterScale_ == pixelsPerUnit && !gradient_ && edited_.empty());
}

void Label::BuildGeometry(Geometry& geometry) {
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    // The atlas may fill up and start again half way through.
    for (int attempt = 0; attempt < 2 && geometry.texture != atlas.GetTexture(); ++attempt) {
        // The geometry arrives without a texture, which starts the first pass. A second follows
        // only if the atlas changed its texture meanwhile, and then the quads made so far have to
        // go.
        geometry.Clear();
        geometry.texture = atlas.GetTexture();
        // From back to front: shadow, outline, letters. The shadow is widened by the outline so
        // that it matches the outlined shape.
        if (effect_.shadow != Vec2()) AddGlyphs(geometry, effect_.outline, effect_.shadow, &effect_.shadowColor);
        if (effect_.outline > 0) AddGlyphs(geometry, effect_.outline, {}, &effect_.outlineColor);
        AddGlyphs(geometry, 0, {}, nullptr);
    }
}

void Label::AddGlyphs(Geometry& geometry, float outline, Vec2 offset, const Color* plain) const {
    // A whole number of pixels, so a shadow keeps the same position within a pixel as its letter.
    const Vec2 pixelOffset = glm::round(offset * rasterScale_);
    for (size_t i = 0; i < layout_->characters.size(); ++i) {
        if (edited_.empty() ? !Shows(i) : !edited_[i].visible) continue;
        const TextLayout::Character& one = layout_->characters[i];
        const Rect cell = CellOf(i);

        // The baseline falls on a whole pixel; the atlas has the letter at several fractions of one across.
        const float steps = std::round(cell.x * rasterScale_ * GlyphAtlas::kShifts);
        const Vec2 pen{std::floor(steps / GlyphAtlas::kShifts), std::round(StartOfLine(one.line).y * rasterScale_)};
        // What is left after the whole pixel picks the variant. With four shifts, a cell at pixel
        // 10.3 gives 41 steps, pen 10 and shift 1; the floor keeps the shift from going negative
        // left of the origin.
        const int shift = Clamp(RoundToInt(steps - pen.x * GlyphAtlas::kShifts), 0, GlyphAtlas::kShifts - 1);
        const float bolding = one.glyph.font != font_.get() && font_->IsBold() ? one.size * kFallbackBolding : 0;
        auto entry =
            GlyphAtlas::Instance().Find(one.glyph, one.size * rasterScale_, shift, (outline + bolding) * rasterScale_);
        if (entry.rect.width == 0) continue;
        if (rimless_) {
            // Texture coordinates per pixel, so that the rim comes off the quad and its texture
            // area by the same amount.
            const Vec2 texel = entry.uv.Size() / entry.rect.Size();
            entry.rect = Rect::FromCorners(entry.rect.Min() + float(GlyphAtlas::kRim),
                                           entry.rect.Max() - float(GlyphAtlas::kRim));
            entry.uv = Rect::FromCorners(entry.uv.Min() + texel * float(GlyphAtlas::kRim),
                                         entry.uv.Max() - texel * float(GlyphAtlas::kRim));
        }

        const auto corner = [&](Vec2 at) {
            const Vec2 point = (pen + entry.rect.Min() + entry.rect.Size() * at) / rasterScale_;
            // The glyph's position within its cell, used for the gradient and for moved corners.
            // It can leave 0 to 1 where an outline reaches past the cell.
            const Vec2 inCell = (point - cell.Min()) / cell.Size();
            // A plain colour wins, then the character's own, then the label's. The label's alpha
            // is left out at first because it is multiplied in below for all three, so fading the
            // label fades its shadow and outline as well.
            Color color = plain ? *plain : one.color.value_or(color_.WithAlpha(1));
            if (!plain && !one.color && gradient_) color = color * GradientAt(*gradient_, inCell);
            color.a *= color_.a;

            Vec2 placed = point;
            if (!edited_.empty()) {
                const std::array<Vec2, 4>& moved = edited_[i].corners;
                // Maps the cell onto the moved quad, with the bottom left corner as origin and the
                // edges to the bottom right and top left as axes.
                placed = Affine{moved[3] - moved[0], moved[1] - moved[0], moved[0]}.Apply(inCell);
            }
            return Corner{placed + pixelOffset / rasterScale_, entry.uv.Min() + entry.uv.Size() * at, color.ToBytes()};
        };
        geometry.AddQuad({corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
    }
}

}  // namespace Engine::Ui

namespace Engine {

void FieldCodec<Ui::TextGradient>::Read(const DataNode& node, Ui::TextGradient& gradient, const ReadContext&) {
    const auto colors = ReadAs<std::vector<Color>>(node);
    if (colors.size() == 2) {
        // Two colours run from top to bottom, so each fills both sides of its edge.
        gradient = {colors[0], colors[0], colors[1], colors[1]};
    } else if (colors.size() == 4) {
        gradient = {colors[0], colors[1], colors[2], colors[3]};
    } else {
        node.Fail("expected two or four colours");
    }
}

DataNode FieldCodec<Ui::TextGradient>::Write(const Ui::TextGradient& gradient) {
    // Always writes four colours in the order that Read expects, so a gradient given as two comes
    // back equal, in the longer form.
    return FieldCodec<std::vector<Color>>::Write(
        {gradient.topLeft, gradient.topRight, gradient.bottomLeft, gradient.bottomRight});
}

}  // namespace Engine
