#pragma once

#include <cstdint>
#include <map>

#include "engine/base/math.hpp"

namespace Engine {

class NavigationObstacle;

// What the navigation service shares with its own components.
namespace Ground {

struct Disc {
    // x and z.
    Vec2 center;
    float radius = 0;

    bool operator==(const Disc&) const = default;
};

// By the number of their obstacle.
using Discs = std::map<uint64_t, Disc>;

// Placing it again takes up its new radius and position. A move is otherwise noticed in the next frame.
void Place(const NavigationObstacle& obstacle);
void Lift(const NavigationObstacle& obstacle);

// Changes whenever the mesh in use does.
int Revision();

}  // namespace Ground
}  // namespace Engine
