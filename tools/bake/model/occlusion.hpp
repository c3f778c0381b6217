#pragma once

#include <vector>

#include "bake/model/geometry.hpp"

namespace Bake::Model {

// Which triangles can be seen from some direction above the horizon, however the model is turned about y. The others
// lie inside other shapes or behind them from every side, and drawing them adds nothing to the picture. A triangle
// counts only from its front, and hides things only from there, as when back faces are culled.
std::vector<bool> SeenFromAbove(const Geometry& geometry);

}  // namespace Bake::Model
