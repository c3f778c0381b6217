#pragma once

#include "bake/terrain/ground.hpp"
#include "engine/render/image.hpp"
#include "terrain/bake/river_decals.hpp"

// A river is a chain of short, straight troughs; the ground is lowered to each wherever it is higher.
namespace Bake::Rivers {

RiverDecalJsonData Lay(const std::vector<RiverCourse>& courses);

// The one trough that they all show, as heights. It runs from left to right.
Engine::Image PaintTrough();

// At (world x, world z); 1 beyond the decal's banks.
float HeightAt(const RiverDecalJsonData::River& decal, Engine::Vec2 point);

}  // namespace Bake::Rivers
