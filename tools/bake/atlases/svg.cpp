/*
 * Prepares SVG text for baking and draws it with librsvg and Cairo. The constructor replaces
 * palette colours in the text with ones the library understands, so the later methods work on the
 * resolved text. Numbers reads attributes of the root element, Size builds on it, and Draw renders
 * over the pixels that a picture already has. Problems are thrown as a DataError that names the
 * file and line.
 */
#include "bake/atlases/svg.hpp"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

#include "engine/base/text.hpp"
#include "engine/io/palette.hpp"

namespace Bake {

namespace {

using Engine::Color32;

// The deleter is a lambda without captures, so the pointer needs no deleter object passed in, and
// a null pointer releases nothing.
template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* owned) { Release(owned); })>;

// These go to the library as they are; the parenthesis covers forms such as url(#paint) and
// rgba(...). A plain word such as "red" is not among them and has to be in the palette.
bool IsSvgPaint(std::string_view value) {
    return value == "none" || value == "currentColor" || value == "inherit" || value == "transparent" ||
           value.starts_with('#') || value.find('(') != std::string_view::npos;
}

// The library tells the place of a syntax error only in words.
[[noreturn]] void Fail(const std::string& file, GError* error) {
    // The text is copied before the temporary owner frees the error at the end of this statement.
    const std::string message(Engine::Trim(Owned<GError, g_error_free>(error)->message));
    const size_t place = message.find("line ");
    const int line = place == std::string::npos ? 1 : std::atoi(message.c_str() + place + 5);
    throw Engine::DataError(fmt::format("{}:{}: {}", file, line, message));
}

// Cairo's pixels are premultiplied ARGB words.
uint32_t ToCairo(Color32 color) {
    // Adding 127 rounds to the nearest value. Precision is lost at low alpha: 200 at alpha 128 is
    // stored as 100 and comes back as 199.
    const auto scaled = [&](uint32_t channel) { return (channel * color.a + 127) / 255; };
    return uint32_t{color.a} << 24 | scaled(color.r) << 16 | scaled(color.g) << 8 | scaled(color.b);
}

Color32 FromCairo(uint32_t word) {
    const uint32_t alpha = word >> 24;
    const auto channel = [&](int shift) {
        // Alpha 0 holds no colour to recover and would divide by zero, so such pixels come back as
        // all zeros.
        return static_cast<uint8_t>(alpha ? std::min(255u, ((word >> shift & 255) * 255 + alpha / 2) / alpha) : 0);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

}  // namespace

std::string SvgColor(Engine::Color color) {
    const Color32 bytes = color.ToBytes();
    return fmt::format("rgba({},{},{},{})", bytes.r, bytes.g, bytes.b, color.a);
}

Svg::Svg(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {
    // "color" is also the end of "stop-color", "flood-color" and "lighting-color".
    for (const char* property : {"fill", "stroke", "color"}) ResolveColors(property);
}

void Svg::ResolveColors(std::string_view property) {
    // The character after the name decides whether it is a property: "fill-opacity" goes on with a
    // hyphen and is passed over.
    for (size_t at = 0; (at = text_.find(property, at)) != std::string::npos;) {
        at += property.size();
        // Inside a comment the last "<!--" stands after the last "-->". Adding 1 turns "not found"
        // into 0, so text without comments compares 0 > 0.
        const bool inComment = text_.rfind("<!--", at) + 1 > text_.rfind("-->", at) + 1;
        if (inComment || (text_[at] != '=' && text_[at] != ':')) continue;
        const size_t start = text_.find_first_not_of("=:\"' ", at);
        const size_t end = text_.find_first_of("\"';}", start);
        if (end == std::string::npos) return;
        const std::string_view value = Engine::Trim(std::string_view(text_).substr(start, end - start));
        // A value with "@" goes to the palette even if it has the look of an SVG paint.
        if (IsSvgPaint(value) && value.find('@') == std::string_view::npos) continue;
        const std::optional<Engine::Color> color = Engine::Palette::Parse(value);
        if (!color) FailAt(start, fmt::format("\"{}\" is not a colour of the palette", value));
        text_.replace(start, value.size(), SvgColor(*color));
    }
}

void Svg::FailAt(size_t offset, std::string_view problem) const {
    const auto line = std::ranges::count(std::string_view(text_).substr(0, offset), '\n') + 1;
    throw Engine::DataError(fmt::format("{}:{}: {}", file_, line, problem));
}

std::vector<float> Svg::Numbers(std::string_view attribute, size_t count) const {
    const size_t root = text_.find("<svg");
    const std::string opening = fmt::format("{}=\"", attribute);
    size_t at = text_.find(opening, root);
    // The name must follow white space; otherwise "width" would also match the end of
    // "stroke-width".
    while (at != std::string::npos && !std::isspace(static_cast<unsigned char>(text_[at - 1]))) {
        at = text_.find(opening, at + 1);
    }
    // "Not found" is the largest offset, so this covers an absent attribute as well as one in a
    // later element. An empty result thus means absent, while a malformed value throws.
    if (at >= text_.find('>', root)) return {};

    const size_t start = at + opening.size();
    const std::string value = Engine::ReplaceAll(text_.substr(start, text_.find('"', start) - start), "px", "");
    std::vector<float> numbers;
    // Words are split at spaces alone, so a view box of "0,0,24,24" is one word and fails the
    // count of 4.
    for (const std::string& word : Engine::Split(value, ' ')) {
        if (!word.empty()) numbers.push_back(Engine::ParseFloat(word).value_or(NAN));
    }
    if (numbers.size() != count || std::ranges::any_of(numbers, [](float number) { return std::isnan(number); })) {
        FailAt(at, fmt::format("\"{}\" takes {} number(s)", attribute, count));
    }
    return numbers;
}

// Width and height count just as a pair; with one of them absent, the view box gives both sides.
Engine::Vec2 Svg::Size() const {
    const std::vector<float> width = Numbers("width", 1), height = Numbers("height", 1), box = Numbers("viewBox", 4);
    if (!width.empty() && !height.empty()) return {width[0], height[0]};
    if (box.empty()) FailAt(0, "the picture has neither a width and a height nor a view box");
    return {box[2], box[3]};
}

void Svg::Draw(Engine::Image& picture, Engine::Color tint) const {
    // The tint goes into a copy, so the same drawing can be drawn again in another colour.
    const std::string text = Engine::ReplaceAll(text_, "currentColor", SvgColor(tint));
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    if (!document) Fail(file_, error);

    // Starts from the picture's present pixels, which is how a shape comes to lie over its plate.
    // The surface draws straight into this buffer without owning it, so the buffer is declared
    // first and outlives both surface and canvas.
    std::vector<uint32_t> words(picture.Pixels().size());
    std::ranges::transform(picture.Pixels(), words.begin(), ToCairo);
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(words.data()), CAIRO_FORMAT_ARGB32,
                                            picture.Width(), picture.Height(), picture.Width() * sizeof(uint32_t)));
    const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
    const Engine::Vec2 size = Size();
    // Stretches the drawing's own size to the picture: 24 units on 96 pixels are scaled by 4.
    cairo_scale(canvas.get(), picture.Width() / size.x, picture.Height() / size.y);
    const RsvgRectangle viewport{0, 0, size.x, size.y};
    if (!rsvg_handle_render_document(document.get(), canvas.get(), &viewport, &error)) Fail(file_, error);
    // Cairo may hold back drawing, so it is flushed before the words are read.
    cairo_surface_flush(surface.get());
    std::ranges::transform(words, picture.Pixels().begin(), FromCairo);
}

}  // namespace Bake
