#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.hpp"

namespace Bake {

// An SVG document whose colours may be palette names: fill="gold", stroke="ink@0.5", style="stop-color:slate".
// Its mistakes throw DataError.
class Svg {
public:
    Svg(std::string_view text, std::string file);

    // The `count` numbers in an attribute of the root element; empty when it has no such attribute.
    std::vector<float> Numbers(std::string_view attribute, size_t count) const;

    // Its width and height, or else those of its view box.
    Engine::Vec2 Size() const;

    // Draws it over the picture, fitted to that one's size, with `currentColor` standing for `tint`.
    void Draw(Engine::Image& picture, Engine::Color tint = Engine::kWhite) const;

private:
    void ResolveColors(std::string_view property);
    [[noreturn]] void FailAt(size_t offset, std::string_view problem) const;

    std::string text_;
    std::string file_;
};

// A colour as SVG spells it.
std::string SvgColor(Engine::Color color);

}  // namespace Bake
