#pragma once

#include "bake/job.hpp"

namespace Bake {

// Each folder below "Sources/Atlases/" becomes the atlas of that path. Its SVG files (svg.hpp) become sprites under
// their names, and its YAML files are icon lists (icons.hpp). Attributes of an <svg> element, in its own units:
//
//     data-border="12 8 12 8"       the nine-slice border: left, top, right, bottom
//     data-pivot="0.5 0"            fractions from the bottom left; the middle by default
//     data-scale="2"                drawn with this many pixels to the unit, and its pixels per unit raised to match
//     data-pixels-per-unit="100"    before that
void PlanAtlases(const Content& content, std::vector<Job>& jobs);

}  // namespace Bake
