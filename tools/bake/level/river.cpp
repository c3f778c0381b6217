/*
 * Builds a river's line from a few hexes: a walk along hex sides between their southern corners,
 * smoothed by cutting the corners twice. The walk uses whole-number addresses, so it can tell
 * exactly when it has arrived, and positions serve only to measure and to make the final line.
 * NearestPoint then answers queries on that line.
 */
#include "bake/level/river.hpp"

#include <algorithm>

#include "world/hex/hex_utility.hpp"

using Engine::Vec3;

namespace Bake::Level {

namespace {

// A corner's address has the columns of a hex address and three times the rows.
Vector2i SouthernCorner(Vector2i hex) {
    return {hex.x, hex.y * 3 + 2};
}

Vec3 PositionOf(Vector2i corner) {
    return HexUtility::Hex2Position(0, 0) +
           Vec3(HexUtility::HEX_DIR_X.x * float(corner.x), 0, -0.5f * float(corner.y)) * kWorldHexSize;
}

Vector2i StepTowards(Vector2i corner, Vector2i goal) {
    // Corners come in two kinds, with y mod 3 being 2 or 1, whose sides mirror each other. For
    // (20, 110) it is 2, and the sides lead to (20, 112), (19, 109) and (21, 109). Adding 3 keeps
    // the remainder positive for negative rows.
    const int down = (corner.y % 3 + 3) % 3 == 2 ? 1 : -1;
    return std::ranges::min({corner + Vector2i{0, 2 * down}, corner + Vector2i{-1, -down}, corner + Vector2i{1, -down}},
                            {}, [&](Vector2i next) { return glm::distance(PositionOf(next), PositionOf(goal)); });
}

std::vector<Vec3> AlongHexSides(const std::vector<Vector2i>& course) {
    // The course must not be empty.
    std::vector<Vector2i> corners{SouthernCorner(course.front())};
    for (const Vector2i hex : course) {
        while (corners.back() != SouthernCorner(hex)) {
            const Vector2i next = StepTowards(corners.back(), SouthernCorner(hex));
            // A step back to the corner before removes the last one instead, so that the river has
            // no dead-end spurs.
            const bool turnsBack = corners.size() > 1 && corners[corners.size() - 2] == next;
            turnsBack ? corners.pop_back() : corners.push_back(next);
        }
    }
    std::vector<Vec3> line;
    for (const Vector2i corner : corners) line.push_back(PositionOf(corner));
    return line;
}

// Keeps both ends, and n points become 2n.
std::vector<Vec3> CutCorners(const std::vector<Vec3>& line) {
    std::vector<Vec3> cut{line.front()};
    for (size_t i = 1; i < line.size(); ++i) {
        cut.insert(cut.end(), {Engine::Lerp(line[i - 1], line[i], 0.25f), Engine::Lerp(line[i - 1], line[i], 0.75f)});
    }
    cut.push_back(line.back());
    return cut;
}

}  // namespace

River::River(const std::vector<Vector2i>& course) : line_(CutCorners(CutCorners(AlongHexSides(course)))) {}

Vec3 River::NearestPoint(Vec3 point) const {
    Vec3 nearest = line_.front();
    for (size_t i = 1; i < line_.size(); ++i) {
        const Vec3 from = line_[i - 1], along = line_[i] - from;
        // Clamping keeps the foot on the segment: for a point past its end, a factor of 1.5
        // becomes 1, the end itself.
        const Vec3 foot = from + along * Engine::Clamp01(glm::dot(point - from, along) / Engine::SqrLength(along));
        if (Engine::SqrLength(foot - point) < Engine::SqrLength(nearest - point)) nearest = foot;
    }
    return nearest;
}

}  // namespace Bake::Level
