#pragma once

#include <vector>

#include "bake/model/geometry.hpp"

namespace Bake::Model {

// What the baker takes the map's camera (Prefab/World/Camera) to be: it looks this many degrees down and north, with
// this field of view from the top of the screen to the bottom.
inline constexpr float kMapCameraPitch = 45, kMapCameraFieldOfView = 40;

// The directions in which the map's camera looks at a model somewhere on screens up to 21:9. A model of several
// `directions` is shown turned by 360° / directions × n, so it is seen from all round. Seen from anywhere else, such as
// turning in a model view of the interface, a mesh shows holes: cards and portraits are drawn from the whole model.
std::vector<Vec3> SightLines(int directions);

// Whether each triangle is the nearest, facing the eye, at some point of a grid with `cellSize` across it, looking
// along any of `lines`. What lies within `tolerance` of the nearest counts as seen, so faces that touch or overlap
// keep both.
std::vector<bool> Seen(const Geometry& geometry, const std::vector<Vec3>& lines, float cellSize, float tolerance);

}  // namespace Bake::Model
