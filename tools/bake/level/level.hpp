#pragma once

#include "bake/job.hpp"

// "Sources/Levels/<name>.yaml" describes a level, and all of its files are made from that:
//
//     map: |                          # a letter of the legend (legend.hpp) at column x of row y is hex (x, y)
//       ~ ~ ~ ~
//        ~ T . ~
//     rivers: [[[22, 34], [20, 36], [5, 39]]]                   # each from source to mouth (river.hpp)
//     bridges: [{model: bridge, at: [20, 36], direction: 1}]    # over that side of the hex: 0 is east, then clockwise
//     landmarks: [{model: ruin, at: [25, 45], direction: 1}]
//     cities: [{id: 1, castle: [18, 48]}]                       # the land is shared out among them
//     picture: {west: -60, east: 340, north: 0, south: -490}    # what the map screen shows, in world units
//
// The files are "Terrain/<folder>/<name>" for the folders Level, Model, Vegetation, RiverDecal and CityArea,
// "Terrain/Level/<name>_LoD" and "Terrain/NavMesh/<name>_Walkable". A `picture` gives "Terrain/Map/<name>" and, for
// each city, the sprite "Terrain/Map/<name>_areas/<id>": its area in white, on a sheet as large as the picture; and
// "Terrain/Map/<name>_cities", where on the picture each castle stands.
namespace Bake {

void PlanLevels(const Content& content, std::vector<Job>& jobs);

}  // namespace Bake
