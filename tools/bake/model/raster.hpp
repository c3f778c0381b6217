/*
 * Provides a grid of cells and a walk over the cells that a triangle covers. Rasterize sorts the
 * corners by height, goes through the rows between them and passes each covered cell to plot with
 * its depth; it stores nothing, so any depth test is up to plot.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "bake/model/geometry.hpp"

namespace Bake::Model {

inline constexpr float kFarAway = std::numeric_limits<float>::max();

// Rows of cells, the top row first.
template <class Cell>
struct Grid {
    Grid() = default;
    explicit Grid(IVec2 gridSize, Cell fill = {}) : size(gridSize), cells(size_t(size.x) * size_t(size.y), fill) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < size.x && y < size.y; }
    Cell& At(int x, int y) { return cells[size_t(y) * size_t(size.x) + size_t(x)]; }
    const Cell& At(int x, int y) const { return cells[size_t(y) * size_t(size.x) + size_t(x)]; }

    // Must stay above cells, whose length the constructor computes from this member.
    IVec2 size;
    std::vector<Cell> cells;
};

// Calls plot(x, y, z) for each cell of a grid whose centre the triangle covers, whichever way it faces.
template <class Plot>
void Rasterize(Vec3 a, Vec3 b, Vec3 c, IVec2 size, Plot plot) {
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
    // The first cell whose centre is at or past the edge: 2.3 gives 2 and 2.6 gives 3. Starts and
    // exclusive ends both use it, so triangles on either side of an edge share out the cells
    // between them.
    const auto firstCell = [](float edge, int limit) { return int(std::clamp(edge + 0.49999f, 0.0f, float(limit))); };
    const int top = firstCell(a.y, size.y), bottom = firstCell(c.y, size.y);
    const Vec3 normal = glm::cross(b - a, c - a);
    if (top == bottom || std::abs(normal.z) < 1e-9f) return;

    const Vec2 depthSlope = -Vec2(normal) / normal.z;
    const auto crossing = [](Vec3 from, Vec3 to, float y) {
        return to.y > from.y ? from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y) : from.x;
    };
    for (int y = top; y < bottom; ++y) {
        const float middle = float(y) + 0.5f;
        const float one = crossing(a, c, middle),
                    other = middle < b.y ? crossing(a, b, middle) : crossing(b, c, middle);
        // Depth at the centre of the row's cell 0, which may lie outside the triangle.
        const float rowDepth = a.z + depthSlope.y * (middle - a.y) + depthSlope.x * (0.5f - a.x);
        const int end = firstCell(std::max(one, other), size.x);
        for (int x = firstCell(std::min(one, other), size.x); x < end; ++x) {
            plot(x, y, rowDepth + depthSlope.x * float(x));
        }
    }
}

}  // namespace Bake::Model
