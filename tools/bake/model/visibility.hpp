#pragma once

#include <vector>

#include "bake/model/geometry.hpp"

namespace Bake::Model {

// The directions in which the map's camera (Prefab/World/Camera: 45° down, a field of view of 40° and screens up to
// 21:9) looks at a model somewhere on the screen. A model of several `directions` is shown turned by 360° / directions
// × n, so it is seen from all round.
std::vector<Vec3> SightLines(int directions);

// Whether each triangle is the nearest, facing the eye, at some point of a grid with `cellSize` across it, looking
// along any of `lines`. What lies within `tolerance` of the nearest counts as seen, so faces that touch or overlap
// keep both.
std::vector<bool> Seen(const Geometry& geometry, const std::vector<Vec3>& lines, float cellSize, float tolerance);

}  // namespace Bake::Model
