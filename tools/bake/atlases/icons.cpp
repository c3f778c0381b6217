/*
 * Builds icon pictures by writing small SVG documents around shapes of a collection and drawing
 * them. Compose merges an entry with its list's defaults, draws the plate if there is one, and
 * then draws the shape over it in the same picture. ShapeDocument does the layout, with the
 * colours supplied by GradientStops.
 */
#include "bake/atlases/icons.hpp"

#include <fmt/format.h>

#include "bake/atlases/svg.hpp"
#include "bake/option.hpp"
#include "engine/base/text.hpp"

namespace Bake {

namespace {

using Engine::Color;
using Engine::ReadAs;

constexpr int kDefaultSize = 96;
constexpr int kLargestSize = 1024;
// The side of the square that the collection's shapes are drawn in.
constexpr float kShapeSide = 512;

// The entry over the list's defaults.
DataNode LookOf(const DataNode& list, const DataNode& entry) {
    // Defaults go in first, so the entry's own values win. The keys are checked after merging,
    // which covers misspelt ones in the defaults too.
    DataNode look = DataNode::Map();
    if (const DataNode* defaults = list.Find("defaults")) look.Merge(*defaults);
    if (entry.IsScalar()) {
        look.Set("icon", entry);
    } else {
        look.Merge(entry);
    }
    look.AllowOnly({"icon", "size", "color", "outline", "outlineWidth", "scale", "rotation", "plate", "plateColor"});
    return look;
}

// Spreads the colours evenly: three get the offsets 0, 0.5 and 1. The lower bound of 1 keeps a
// single colour from dividing by zero, and its one stop paints the whole shape.
std::string GradientStops(const DataNode& look) {
    const DataNode* node = look.Find("color");
    const auto colors =
        node && node->IsList() ? ReadAs<std::vector<Color>>(*node) : std::vector{Option(look, "color", Engine::kWhite)};
    std::string stops;
    for (size_t i = 0; i < colors.size(); ++i) {
        stops += fmt::format(R"(<stop offset="{}" stop-color="{}"/>)", i / std::max(1.0, colors.size() - 1.0),
                             SvgColor(colors[i]));
    }
    return stops;
}

std::string ShapeDocument(const std::string& shape, const DataNode& look, Engine::IVec2 size) {
    const Color outline = Option(look, "outline", Engine::kClear);
    // An invisible outline must take no room, so its width counts as 0 whatever the entry says.
    const float outlineWidth = outline.a > 0 ? Option(look, "outlineWidth", 0.04f) : 0;
    const float rotation = Option(look, "rotation", 0.0f);
    // The side of the upright square around a turned unit square: 1 at 0 degrees, about 1.41 at
    // 45.
    const float turned =
        std::abs(std::cos(rotation * Engine::kDegToRad)) + std::abs(std::sin(rotation * Engine::kDegToRad));
    // Without a plate the shape fills the picture but keeps its corners and outline inside: at 45
    // degrees with an outline of 0.04 the share is 1 / (1.41 + 0.08), about 0.67.
    const float share = Option(look, "scale", look.Find("plate") ? 0.62f : 1 / (turned + 2 * outlineWidth));
    // The transforms apply from right to left: centre the shape on the origin, scale, turn, then
    // move it to the picture's middle. A stroke lies half inside the edge, so it is drawn at
    // double width, 40.96 for 0.04, and the filled copy on top covers the inner half.
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">
          <linearGradient id="paint" gradientUnits="userSpaceOnUse" x2="0" y2="{side}">{stops}</linearGradient>
          <g transform="translate({x} {y}) rotate({rotation}) scale({scale}) translate({back} {back})">
            <g stroke="{outline}" stroke-width="{stroke}" stroke-linejoin="round">{hollow}</g>{filled}
          </g></svg>)svg",
        fmt::arg("width", size.x), fmt::arg("height", size.y), fmt::arg("side", kShapeSide),
        fmt::arg("stops", GradientStops(look)), fmt::arg("x", size.x / 2.0f), fmt::arg("y", size.y / 2.0f),
        fmt::arg("rotation", rotation), fmt::arg("scale", share * std::min(size.x, size.y) / kShapeSide),
        fmt::arg("back", -kShapeSide / 2), fmt::arg("outline", SvgColor(outline)),
        fmt::arg("stroke", 2 * outlineWidth * kShapeSide),
        fmt::arg("hollow", Engine::ReplaceAll(shape, "currentColor", "none")),
        fmt::arg("filled", Engine::ReplaceAll(shape, "currentColor", "url(#paint)")));
}

}  // namespace

Engine::Image IconComposer::Compose(const DataNode& list, const DataNode& entry) {
    const DataNode look = LookOf(list, entry);
    const Engine::IVec2 size = SizeOption(look, "size", kDefaultSize, kLargestSize);
    const DataNode* plate = look.Find("plate");
    const DataNode* icon = look.Find("icon");
    if (!plate && !icon) entry.Fail("an icon needs a shape or a plate");

    Engine::Image picture(size.x, size.y);
    if (plate) {
        const std::string file = kPlatesFolder + plate->AsText() + ".svg";
        if (!job_.Has(file)) plate->Fail(fmt::format("there is no plate \"{}\"", file));
        Svg(job_.Read(file), file).Draw(picture, Option(look, "plateColor", Engine::kWhite));
    }
    // Comes after the plate, because Draw paints over what the picture already holds.
    if (icon) Svg(ShapeDocument(ShapeNamed(*icon), look, size), icon->Where()).Draw(picture);
    return picture;
}

// The collection is parsed once and kept for later entries. The returned reference points into it,
// so it lasts as long as the composer.
const std::string& IconComposer::ShapeNamed(const DataNode& name) {
    if (!collection_) collection_ = DataNode::ParseJson(job_.Read(iconSet_), iconSet_);
    const DataNode* shape = (*collection_)["icons"].Find(name.AsText());
    if (!shape) name.Fail(fmt::format("the icon collection has no \"{}\"", name.AsText()));
    return (*shape)["body"].AsText();
}

}  // namespace Bake
