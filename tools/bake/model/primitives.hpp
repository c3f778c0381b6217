#pragma once

#include <optional>

#include "bake/model/scope.hpp"

// The solids that models are made of. Each is a map with one of these keys:
//
//     box: [w, h, d]             centred; `bevel` cuts the edges, `taper: [x, z]` scales the top
//     block: [w, h, d]           the same, standing on its origin; `taper: [1, 0]` makes a roof
//     ball: [w, h, d]            or one diameter; `sides`
//     lathe: [[r, y], ...]       turned about y with `sides`; a third number moves a ring along z;
//                                `arc: [from, to]` keeps a slice, in degrees clockwise from +z
//     rod: [[x, y, z, r], ...]   a tube along a path, with `sides`
//     plate: [[x, y], ...]       an outline made `thick`; `ridge` raises the middle of both faces
//
// These are flat, and are painted along z onto the front of the shape listed before them:
//
//     paint: [[x, y], ...]       spot: [w, h]       line: [[x, y, r], ...]
//
// `round: n` cuts the corners of a list of points n times, `rough` displaces the corners of a solid (`seed` varies
// how), and `smooth: true` hides its facets.
namespace Bake::Model {

// None when the entry names no primitive.
std::optional<Geometry> MakePrimitive(const DataNode& entry, const Scope& scope);

bool IsPainted(const DataNode& entry);

}  // namespace Bake::Model
