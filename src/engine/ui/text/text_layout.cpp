/*
 * Turns text with optional colour and size tags into placed characters, lines and pages. Shape
 * decodes the text and resolves tags and glyphs once; Typesetter then measures, breaks and stacks
 * a fresh copy for each size tried. The constructor lowers the size until Set reports a fit or the
 * smallest size is reached, and only then may Abridge cut the text. Pen positions count from the
 * start of a line, baselines down from the top of a page.
 */
#include "engine/ui/text/text_layout.hpp"

#include "engine/base/text.hpp"
#include "engine/io/palette.hpp"

namespace Engine::Ui {
namespace {

using Character = TextLayout::Character;
using Line = TextLayout::Line;

// In font sizes.
constexpr float kLineHeight = 1.25f;
constexpr float kAscent = 0.975f;
// The air above and below the letters may reach outside the room.
constexpr float kLeading = kLineHeight - 1;
// In units; keeps a text that was measured for its room from being found too large for it.
constexpr float kSlack = 0.05f;
constexpr char32_t kEllipsis = U'…';

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\n';
}

// Takes in everything from here up, so kana and full-width punctuation count too.
bool IsIdeographic(char32_t code) {
    return code >= 0x2E80;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverStart = U"，。、．！？：；）」』】》〉…％,.!?:;)%";
    constexpr std::u32string_view kNeverEnd = U"（「『【《〈(";
    // Blanks stay at the end of the line they follow, so a break comes after the last of them and
    // the next line starts with a word.
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    if (kNeverStart.find(after) != kNeverStart.npos || kNeverEnd.find(before) != kNeverEnd.npos) return false;
    // A hyphen allows a break before letters but not before digits: "x-ray" may be split, "-5" may
    // not.
    return IsIdeographic(before) || IsIdeographic(after) || (before == U'-' && after >= U'A');
}

// The colours and sizes of the tags that are open.
struct TagStack {
    // False for anything but a known, well-formed tag, which is then shown as text.
    bool Apply(std::string_view tag) {
        if (tag == "/color" || tag == "/size") {
            // A closing tag with nothing open is still swallowed rather than shown.
            if (tag == "/color" && !colors.empty()) colors.pop_back();
            if (tag == "/size" && !sizes.empty()) sizes.pop_back();
            return true;
        }
        const size_t equals = tag.find('=');
        if (equals == tag.npos) return false;
        const std::string value = ReplaceAll(tag.substr(equals + 1), "\"", "");
        if (const auto color = tag.starts_with("color=") ? Palette::Parse(value) : std::nullopt) {
            // An empty optional compares as less than 0, so an unreadable size ends in the last
            // branch, as do zero and negative ones.
            colors.push_back(*color);
        } else if (const auto size = tag.starts_with("size=") ? ParseFloat(value) : std::nullopt; size > 0) {
            sizes.push_back(std::min(*size, kLargestSize));
        } else {
            return false;
        }
        return true;
    }

    static constexpr float kLargestSize = 250;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

std::vector<Character> Shape(std::string_view text, const TextOptions& options) {
    std::vector<Character> characters;
    if (!options.font) return characters;
    const std::u32string codes = DecodeUtf8(text);
    TagStack tags;
    for (size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        if (code == U'\r') continue;
        const size_t close = code == U'<' && options.rich ? codes.find(U'>', i) : codes.npos;
        // When the tag is refused, only the '<' becomes text and reading goes on right behind it.
        // In "<<size=20>" the first '<' is shown and the tag after it still works.
        if (close != codes.npos && tags.Apply(EncodeUtf8(codes.substr(i + 1, close - i - 1)))) {
            i = close;
            continue;
        }
        // Tabs and line breaks borrow the glyph of a space but keep their code, which EndOfLine
        // and IsBlank look at.
        characters.push_back({code, options.font->Find(IsBlank(code) ? U' ' : code),
                              tags.sizes.empty() ? options.size : tags.sizes.back(),
                              tags.colors.empty() ? std::nullopt : std::optional(tags.colors.back())});
    }
    return characters;
}

// Lays the characters of a layout out at one scale.
class Typesetter {
public:
    Typesetter(TextLayout& layout, const TextOptions& options) : layout_(layout), options_(options) {}

    // False when the text does not fit, or only by breaking a word.
    bool Set(std::vector<Character> characters, float scale) {
        // MeasureAdvances multiplies the sizes in place, so each attempt needs characters at their
        // unscaled sizes.
        layout_.characters = std::move(characters);
        layout_.lines.clear();
        size_ = options_.size * scale;
        brokeWord_ = false;
        MeasureAdvances(scale);
        size_t next = 0;
        // Runs at least once, so empty text still gets a line, as tall as the base size. A line
        // break at the very end opens no further line.
        do {
            next = AddLine(next, EndOfLine(next));
        } while (next < layout_.characters.size());
        StackLines();
        // With pages, baselines start again on each page, so height fails here only if a line is
        // too tall for a page of its own.
        return !brokeWord_ && layout_.Width() <= options_.room.x + kSlack && FitsDown(layout_.lines.back());
    }

    // Drops the lines below the room, and ends each line that was cut short in an ellipsis.
    void Abridge() {
        const std::vector<Character> whole = std::move(layout_.characters);
        const std::vector<Line> lines = std::move(layout_.lines);
        layout_.characters.clear();
        layout_.lines.clear();
        // The test uses the baselines from the last Set. The first line is kept even when it is
        // too tall, so something is always shown.
        for (size_t i = 0; i < lines.size() && (i == 0 || FitsDown(lines[i])); ++i) {
            const size_t first = layout_.characters.size();
            layout_.characters.insert(layout_.characters.end(), whole.begin() + lines[i].first,
                                      whole.begin() + lines[i].end);
            const bool lastShown = i + 1 < lines.size() && !FitsDown(lines[i + 1]);
            if (lastShown || lines[i].width > options_.room.x + kSlack) EndInEllipsis(first);
            AddLine(first, layout_.characters.size());
        }
        // Cutting may have removed the largest letters of a line, so heights and baselines are
        // worked out again.
        StackLines();
    }

private:
    bool FitsDown(const Line& line) const {
        // The factor comes to 0.025, which with the ascent makes 1: a first line of size 40 has
        // its baseline at 39 and needs a room 40 high, though the line takes up 50.
        return line.baseline + line.size * (kLineHeight - kAscent - kLeading) <= options_.room.y + kSlack;
    }

    void MeasureAdvances(float scale) {
        std::vector<Character>& characters = layout_.characters;
        for (size_t i = 0; i < characters.size(); ++i) {
            Character& one = characters[i];
            float advance = one.glyph.advance;
            // Kerning takes glyph indices of a single font, so a pair that straddles the fallback
            // gets none.
            if (i + 1 < characters.size() && characters[i + 1].glyph.font == one.glyph.font) {
                advance += one.glyph.font->Kerning(one.glyph.index, characters[i + 1].glyph.index);
            }
            one.size *= scale;
            one.advance = advance * one.size + options_.letterSpacing * scale;
        }
    }

    size_t EndOfLine(size_t first) {
        const std::vector<Character>& characters = layout_.characters;
        size_t lastBreak = first;
        float x = 0;
        for (size_t i = first; i < characters.size(); ++i) {
            if (characters[i].code == U'\n') return i + 1;
            x += characters[i].advance;
            // The first character is taken however wide it is, so each line moves forward.
            if (!options_.wrap || i == first) continue;
            // Noted before the width is tested, so a break just before the character that
            // overflows still counts. In a room of 50 with characters 10 wide, "ab cd ef"
            // overflows at the "e" and breaks there; the blank before it hangs over the edge.
            if (MayBreakBetween(characters[i - 1].code, characters[i].code)) lastBreak = i;
            if (x > options_.room.x + kSlack && !IsBlank(characters[i].code)) {
                // With no break to go back to, the word is cut here. Set then reports a failure,
                // so a smaller size is tried first if one is allowed.
                brokeWord_ |= lastBreak == first;
                return lastBreak == first ? i : lastBreak;
            }
        }
        return characters.size();
    }

    size_t AddLine(size_t first, size_t end) {
        Line line{.first = first, .end = end, .size = first == end ? size_ : 0};
        float x = 0;
        for (Character& one : std::span(layout_.characters).subspan(first, end - first)) {
            one.x = x;
            one.line = layout_.lines.size();
            x += one.advance;
            // Set only at visible characters, which leaves trailing blanks out of the width.
            if (!IsBlank(one.code)) line.width = x;
            line.size = std::max(line.size, one.size);
        }
        layout_.lines.push_back(line);
        return end;
    }

    void StackLines() {
        layout_.pageHeights.assign(1, 0);
        float top = 0;
        for (Line& line : layout_.lines) {
            line.baseline = top + line.size * kAscent;
            // The first line of a page stays there even if it is too tall, so no page is left
            // empty. At size 40 in a room 100 high, two lines fit; the third moves from baseline
            // 139 to 39 on page 2.
            if (options_.pages && top > 0 && !FitsDown(line)) {
                layout_.pageHeights.push_back(0);
                line.baseline -= std::exchange(top, 0);
            }
            line.page = layout_.PageCount();
            layout_.pageHeights.back() = top + line.size * kLineHeight;
            top += line.size * kLineHeight * options_.lineSpacing;
        }
    }

    void EndInEllipsis(size_t first) {
        std::vector<Character>& characters = layout_.characters;
        if (characters.size() == first) return;
        // Copied before anything is removed, so the ellipsis has the size and colour of the line's
        // last character.
        Character dots = characters.back();
        dots.code = kEllipsis;
        dots.glyph = options_.font->Find(kEllipsis);
        dots.advance = dots.glyph.advance * dots.size;
        const auto mustGo = [&](const Character& last) {
            // The pen positions still come from the last Set. With characters and dots 10 wide and
            // a room of 50, "ab cd ef" becomes "ab c…". If nothing fits beside the dots, they
            // stand alone.
            return IsBlank(last.code) || last.x + last.advance + dots.advance > options_.room.x + kSlack;
        };
        while (characters.size() > first && mustGo(characters.back())) characters.pop_back();
        characters.push_back(dots);
    }

    TextLayout& layout_;
    const TextOptions& options_;
    float size_ = 0;
    bool brokeWord_ = false;
};

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextOptions& options) {
    const std::vector<Character> shaped = Shape(text, options);
    // A shrinkTo above the normal size is ignored, as text is never enlarged.
    const float smallest = std::min(options.shrinkTo.value_or(options.size), options.size);
    Typesetter typesetter(*this, options);
    float size = options.size;
    while (!typesetter.Set(shaped, size / options.size)) {
        if (size <= smallest) {
            if (options.ellipsis) typesetter.Abridge();
            break;
        }
        // From 24 down to 20.5 the sizes tried are 24, 23, 22, 21 and 20.5; the limit itself is
        // always tried.
        size = std::max(size - 1, smallest);
    }
}

float TextLayout::Width() const {
    return std::ranges::max(lines, {}, &Line::width).width;
}

}  // namespace Engine::Ui
