/*
 * Reads a palette of named colours from YAML and turns a text into a colour. Parse first tries the
 * text as hex and asks for the palette only when that fails.
 */
#include "engine/io/palette.hpp"

#include "engine/base/text.hpp"

namespace Engine {

std::shared_ptr<Palette> Palette::Load(const ResourceFile& file) {
    auto palette = std::make_shared<Palette>();
    const DataNode root = file.ParseYaml();
    for (const DataNode& entry : root.Entries()) {
        const std::optional<Color> color = Color::FromHex(entry.AsText());
        if (!color) entry.Fail("expected a colour such as \"#E3B552\"");
        palette->colors[entry.Key()] = *color;
    }
    return palette;
}

std::optional<Color> Palette::Parse(std::string_view text) {
    const size_t at = text.find('@');
    const std::string_view name = text.substr(0, at);
    std::optional<Color> color = Color::FromHex(name);
    if (const auto palette = color ? nullptr : Resources::Load<Palette>("Config/Palette")) {
        if (const auto named = palette->colors.find(name); named != palette->colors.end()) color = named->second;
    }
    if (!color || at == text.npos) return color;
    const std::optional<float> opacity = ParseFloat(text.substr(at + 1));
    return opacity ? std::optional(color->WithAlpha(*opacity)) : std::nullopt;
}

}  // namespace Engine
