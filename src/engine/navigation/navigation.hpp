#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.hpp"

// Where things can walk. The ground is flat: every point that this service gives has height 0.
namespace Engine {

class NavigationData;

// Bit 0 is walkable ground, the only area there is.
using AreaMask = uint32_t;
inline constexpr AreaMask kAllAreas = ~AreaMask{0};

struct NavigationPath {
    enum class Status {
        Invalid,   // an end is too far from the mesh; there are no corners
        Partial,   // the goal is cut off; the path ends as near to it as it can
        Complete,  // the path ends at the mesh point nearest to the goal
    };

    bool Found() const { return status != Status::Invalid; }

    Status status = Status::Invalid;
    // The first is the start and the last the end, so a path that was found has at least two.
    std::vector<Vec3> corners;
};

// Names one addition of navigation data.
struct NavigationHandle {
    // True from Add until Remove.
    bool IsValid() const;

    int id = 0;
};

// Levels share one space, so only one added mesh is in use at a time: the one added or selected last.
// Queries answer at once, and see every obstacle that exists at that moment.
namespace Navigation {

// How far from the mesh the ends of a path may lie.
inline constexpr float kSnapDistance = 10;

// Data that cannot be used is logged and gives an invalid handle.
NavigationHandle Add(std::shared_ptr<const NavigationData> data);
void Select(NavigationHandle handle);
void Remove(NavigationHandle handle);

std::optional<Vec3> NearestPoint(Vec3 position, float radius, AreaMask areas = kAllAreas);

NavigationPath FindPath(Vec3 from, Vec3 to, AreaMask areas = kAllAreas);

}  // namespace Navigation

void RegisterNavigationComponents();

}  // namespace Engine
