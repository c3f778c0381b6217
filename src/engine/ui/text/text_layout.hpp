#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/ui/text/font.hpp"

namespace Engine::Ui {

inline constexpr float kUnlimited = 1e9f;

struct TextOptions {
    Font* font = nullptr;
    float size = 0;
    float lineSpacing = 1;
    float letterSpacing = 0;
    bool rich = true;
    bool wrap = false;
    Vec2 room{kUnlimited};
    // The text is made smaller, down to this size, until it fits the room.
    std::optional<float> shrinkTo;
    // What does not fit is replaced by an ellipsis, or goes on further pages.
    bool ellipsis = false;
    bool pages = false;
};

// Text broken into lines, in units. Every font gets the same line height, with its capitals in the middle of the line.
struct TextLayout {
    struct Character {
        char32_t code = 0;
        Font::Glyph glyph;
        float size = 0;
        std::optional<Color> color;
        // Of the pen, from the start of the line.
        float x = 0;
        float advance = 0;
        size_t line = 0;
    };

    struct Line {
        size_t first = 0, end = 0;
        // Without trailing blanks.
        float width = 0;
        // The largest font size on it.
        float size = 0;
        // Down from the top of its page.
        float baseline = 0;
        int page = 1;
    };

    TextLayout(std::string_view text, const TextOptions& options);

    // Of the widest line.
    float Width() const;
    int PageCount() const { return static_cast<int>(pageHeights.size()); }

    std::vector<Character> characters;
    // There is always a line and a page.
    std::vector<Line> lines;
    std::vector<float> pageHeights;
};

}  // namespace Engine::Ui
