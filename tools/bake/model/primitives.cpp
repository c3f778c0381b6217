/*
 * Turns one model entry into triangles. MakePrimitive takes the first key of kPrimitives that the
 * entry has and hands its maker a Source; most makers read points or sizes, lay out rings of
 * corners and join them with Skin or Solid, while flat outlines go through Outline and Fill. The
 * makers set only corner positions. Roughening and then shading follow in MakePrimitive, in that
 * order, so that shading sees the corners where they end up.
 */
#include "bake/model/primitives.hpp"

#include <algorithm>

namespace Bake::Model {
namespace {

using Ring = std::vector<Vec3>;
using Points = std::vector<Vec4>;

// A primitive's map, with the value of the key that names it.
struct Source {
    const DataNode& entry;
    const DataNode& value;
    const Scope& scope;

    float Number(std::string_view key, float fallback) const { return scope.Number(entry, key, fallback); }
    // With an arc, one strip between two spokes is already a surface; a closed ring needs three
    // corners to enclose anything.
    int Sides(int fallback) const { return scope.Count(entry, "sides", fallback, entry.Find("arc") ? 1 : 3, 64); }
};

// Replaces each edge by the points a quarter and three quarters along it, so an edge from 0 to 4
// leaves 1 and 3, and a closed square becomes 8 points. All four numbers are mixed, so a radius
// kept in a point is smoothed along with its position.
Points CutCorners(const Points& points, bool closed) {
    Points cut;
    for (size_t i = 0; i < points.size() - (closed ? 0 : 1); ++i) {
        const Vec4 from = points[i], to = points[(i + 1) % points.size()];
        cut.insert(cut.end(), {glm::mix(from, to, 0.25f), glm::mix(from, to, 0.75f)});
    }
    // An open list would otherwise shrink by a quarter of its end edges in every round.
    if (!closed) {
        cut.front() = points.front();
        cut.back() = points.back();
    }
    return cut;
}

// Each point has `size` numbers, or `size` + `optional`.
Points ReadPoints(const Source& source, int size, bool closed, int optional = 0) {
    Points points;
    for (const DataNode& item : source.value.Items()) {
        // A lathe passes size 2 and optional 1: [r, y] is read as two numbers and [r, y, z] as
        // three.
        points.push_back(source.scope.Vector(item, std::ssize(item.Items()) > size ? size + optional : size));
    }
    if (points.size() < (closed ? 3u : 2u)) source.value.Fail("too few points");
    for (int n = source.scope.Count(source.entry, "round", 0, 0, 4); n > 0; --n) points = CutCorners(points, closed);
    return points;
}

// Gives n - 2 triangles that all share ring[0], which covers the ring properly only if it is
// convex. Fewer than three points add nothing.
void AddFan(Geometry& geometry, const Ring& ring) {
    for (size_t i = 2; i < ring.size(); ++i) geometry.push_back({{ring[0], ring[i - 1], ring[i]}});
}

Ring Reversed(Ring ring) {
    std::ranges::reverse(ring);
    return ring;
}

// Joins each ring to the next.
Geometry Skin(const std::vector<Ring>& rings, bool closed) {
    Geometry geometry;
    for (size_t level = 1; level < rings.size(); ++level) {
        // Corners are paired by index, so all rings need the same number of points, listed in the
        // same direction.
        const Ring &low = rings[level - 1], &high = rings[level];
        for (size_t i = 0; i < low.size() - (closed ? 0 : 1); ++i) {
            const size_t next = (i + 1) % low.size();
            AddFan(geometry, {low[i], low[next], high[next], high[i]});
        }
    }
    return geometry;
}

// Rings may be listed in either order; the sign of the volume tells which it was.
Geometry FacingOutwards(Geometry geometry) {
    float volume = 0;
    // Adds up the signed volumes of the pyramids from the origin to each triangle. One sign
    // decides for the whole shape, so its triangles must already agree with each other on their
    // winding.
    for (const Triangle& triangle : geometry) volume += glm::dot(triangle.points[0], triangle.Cross());
    if (volume >= 0) return geometry;
    for (Triangle& triangle : geometry) std::swap(triangle.points[1], triangle.points[2]);
    return geometry;
}

// Closes both ends of the skin with fans, so the first and last rings have to be convex. The first
// is reversed because a cap must run along a shared edge in the opposite direction to the wall
// beside it.
Geometry Solid(const std::vector<Ring>& rings) {
    Geometry geometry = Skin(rings, true);
    AddFan(geometry, Reversed(rings.front()));
    AddFan(geometry, rings.back());
    return FacingOutwards(std::move(geometry));
}

// Has a flat side, not a corner, towards +z.
Vec2 OnCircle(int index, int sides) {
    // The half step puts the first and last corners evenly on either side of +z: with 4 sides they
    // are at 45 and 315 degrees.
    const float angle = (float(index) + 0.5f) * 2 * Engine::kPi / float(sides);
    return {std::sin(angle), std::cos(angle)};
}

Geometry Cuboid(const Source& source, bool standing) {
    const Vec3 size(source.scope.Vector(source.value, 3));
    // The taper divides by the height, and a flat side would give faces without an area.
    if (!glm::all(glm::greaterThan(size, Vec3(0)))) source.value.Fail("the sides must be above 0");
    const DataNode* taperNode = source.entry.Find("taper");
    const Vec2 taper = taperNode ? Vec2(source.scope.Vector(*taperNode, 2)) : Vec2(1);
    const float bevel = source.Number("bevel", 0);
    const auto ring = [&](float height, float inset) {
        // The taper is blended in by height: with a taper of 0.5, a ring halfway up is 0.75 of the
        // full width.
        const Vec2 half = glm::mix(Vec2(1), taper, height / size.y) * Vec2(size.x, size.z) / 2.0f - inset;
        // The corner cut is halved on the inset end rings: a bevel of 0.1 cuts 0.1 from the
        // corners of the middle rings and 0.05 from those of the ends.
        const float x = half.x, y = standing ? height : height - size.y / 2, z = half.y, cut = bevel - inset / 2;
        if (bevel == 0) return Ring{{x, y, z}, {x, y, -z}, {-x, y, -z}, {-x, y, z}};
        return Ring{{x - cut, y, z},  {x, y, z - cut},  {x, y, cut - z},  {x - cut, y, -z},
                    {cut - x, y, -z}, {-x, y, cut - z}, {-x, y, z - cut}, {cut - x, y, z}};
    };
    if (bevel == 0) return Solid({ring(0, 0), ring(size.y, 0)});
    // The end rings are drawn in by the bevel and the next ones lie a bevel further along at full
    // width, which makes the sloping edges.
    return Solid({ring(0, bevel), ring(bevel, 0), ring(size.y - bevel, 0), ring(size.y, bevel)});
}

Geometry Box(const Source& source) {
    return Cuboid(source, false);
}

Geometry Block(const Source& source) {
    return Cuboid(source, true);
}

Geometry Ball(const Source& source) {
    const Vec3 radii = Vec3(source.scope.Vector(source.value, 3)) / 2.0f;
    // 8 sides give 5 bands, so 6 rings 36 degrees apart, the first and last of them shrunk to the
    // poles.
    const int sides = source.Sides(8), bands = sides / 2 + 1;
    std::vector<Ring> rings(bands + 1);
    for (int band = 0; band <= bands; ++band) {
        const float angle = Engine::kPi * float(band) / float(bands);
        for (int i = 0; i < sides; ++i) {
            // The sine of a rounded pi is not quite 0, so the last ring is set to 0 outright to
            // make its corners meet in one point.
            const Vec2 around = OnCircle(i, sides) * (band == bands ? 0 : std::sin(angle));
            rings[band].push_back(Vec3(around.x, -std::cos(angle), around.y) * radii);
        }
    }
    return Solid(rings);
}

Geometry Lathe(const Source& source) {
    const int sides = source.Sides(8);
    const DataNode* arc = source.entry.Find("arc");
    std::vector<Vec2> spokes;
    if (arc) {
        const Vec4 range = source.scope.Vector(*arc, 2) * Engine::kDegToRad;
        // One more spoke than sides, since a slice does not join up with its own start.
        for (int i = 0; i <= sides; ++i) {
            const float angle = glm::mix(range.x, range.y, float(i) / float(sides));
            spokes.emplace_back(std::sin(angle), std::cos(angle));
        }
    } else {
        for (int i = 0; i < sides; ++i) spokes.push_back(OnCircle(i, sides));
    }
    std::vector<Ring> rings;
    for (const Vec4& point : ReadPoints(source, 2, false, 1)) {
        Ring& ring = rings.emplace_back();
        for (const Vec2& spoke : spokes) ring.emplace_back(spoke.x * point.x, point.y, spoke.y * point.x + point.z);
    }
    // A slice stays an open sheet without caps.
    return arc ? FacingOutwards(Skin(rings, false)) : Solid(rings);
}

Vec4 Tangent(const Points& path, size_t index) {
    // Runs from the point before to the point after, which averages the direction at a bend; at
    // either end the point itself stands in for the missing neighbour.
    return path[std::min(index + 1, path.size() - 1)] - path[index == 0 ? 0 : index - 1];
}

Geometry Rod(const Source& source) {
    const Points path = ReadPoints(source, 4, false);
    const int sides = source.Sides(6);
    std::vector<Ring> rings(path.size());
    // Any start will do unless it is nearly parallel to the path, as taking out the part along the
    // path would then leave almost nothing to normalize. A path starting within about 26 degrees
    // of the x axis therefore uses kUp.
    Vec3 across = std::abs(Engine::Normalized(Vec3(Tangent(path, 0))).x) < 0.9f ? Engine::kRight : Engine::kUp;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 along = Engine::Normalized(Vec3(Tangent(path, i)));
        // Carried over from the last ring, so that the tube does not twist.
        across = Engine::Normalized(across - along * glm::dot(across, along));
        for (int side = 0; side < sides; ++side) {
            const Vec2 around = OnCircle(side, sides) * path[i].w;
            rings[i].push_back(Vec3(path[i]) + across * around.x + glm::cross(along, across) * around.y);
        }
    }
    return Solid(rings);
}

// Anticlockwise in x and y, so that its face looks towards +z.
Ring Outline(const Points& points) {
    Ring ring;
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        ring.emplace_back(points[i].x, points[i].y, 0);
        // Sums to twice the signed area, which is negative for a clockwise outline.
        area += Cross(points[i], points[(i + 1) % points.size()]);
    }
    return area < 0 ? Reversed(ring) : ring;
}

// Triangles for an outline that need not be convex, by cutting off one corner after another.
Geometry Fill(Ring ring) {
    Geometry geometry;
    for (size_t i = 0; ring.size() > 3 && i < ring.size();) {
        const Vec3 a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
        const auto inside = [&](Vec3 p) {
            // Corners are compared by position, so a repeated point does not block its twin.
            return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                   Cross(a - c, p - c) >= 0;
        };
        // A corner can go if it does not bend inwards and no other point lies in its triangle. The
        // test relies on the anticlockwise order that Outline gives.
        if (Cross(b - a, c - b) < 0 || std::ranges::any_of(ring, inside)) {
            ++i;
            continue;
        }
        geometry.push_back({{a, b, c}});
        ring.erase(ring.begin() + std::ptrdiff_t(i));
        // Cutting a corner changes its neighbours, so ones passed over before may qualify now. If
        // none does, i runs off the end and the fan below takes what is left; either way n points
        // give n - 2 triangles.
        i = 0;
    }
    AddFan(geometry, ring);
    return geometry;
}

Geometry Plate(const Source& source) {
    const Ring outline = Outline(ReadPoints(source, 2, true));
    const float half = source.Number("thick", 0.06f) / 2, ridge = source.Number("ridge", 0);
    Ring front = outline;
    Vec3 middle(0, 0, half + ridge);
    for (Vec3& point : front) {
        // Added before the point gets its z, or the middle would be raised by half a second time.
        middle += point / float(front.size());
        point.z = half;
    }
    // The ridge is a skin up to a ring whose corners all sit at the middle, which leaves one real
    // triangle for each edge.
    Geometry geometry = ridge == 0 ? Fill(front) : Skin({front, Ring(front.size(), middle)}, true);
    Geometry back = geometry;
    Transform(back, Engine::Trs({}, {}, {1, 1, -1}));
    Append(geometry, back);
    Ring rear = front;
    for (Vec3& point : rear) point.z = -half;
    // Nothing turns these walls round afterwards; they face outwards because the outline is
    // anticlockwise and the rear ring comes first.
    Append(geometry, Skin({rear, front}, true));
    return geometry;
}

Geometry Paint(const Source& source) {
    return Fill(Outline(ReadPoints(source, 2, true)));
}

Geometry Spot(const Source& source) {
    const Vec2 radii = Vec2(source.scope.Vector(source.value, 2)) / 2.0f;
    const int sides = source.Sides(14);
    Points points;
    for (int i = 0; i < sides; ++i) points.emplace_back(OnCircle(i, sides) * radii, 0, 0);
    // OnCircle runs clockwise in x and y, so Outline is needed here to turn the face towards +z.
    return Fill(Outline(points));
}

Geometry Line(const Source& source) {
    const Points path = ReadPoints(source, 3, false);
    std::vector<Ring> edges(2);
    for (size_t i = 0; i < path.size(); ++i) {
        // The third number reaches to each side of the path, so the strip is twice as wide as it.
        const Vec2 along = Engine::Normalized(Vec2(Tangent(path, i))), left = Vec2(-along.y, along.x) * path[i].z;
        edges[0].emplace_back(Vec2(path[i]) - left, 0);
        edges[1].emplace_back(Vec2(path[i]) + left, 0);
    }
    return Skin(edges, false);
}

// The order counts: an entry with two of these keys becomes the one listed first.
constexpr std::pair<std::string_view, Geometry (*)(const Source&)> kPrimitives[] = {
    {"box", Box},     {"block", Block}, {"ball", Ball}, {"lathe", Lathe}, {"rod", Rod},
    {"plate", Plate}, {"paint", Paint}, {"spot", Spot}, {"line", Line},
};

}  // namespace

std::optional<Geometry> MakePrimitive(const DataNode& entry, const Scope& scope) {
    for (const auto& [key, make] : kPrimitives) {
        const DataNode* value = entry.Find(key);
        if (!value) continue;
        Geometry geometry = make({entry, *value, scope});
        if (const DataNode* rough = entry.Find("rough")) {
            Roughen(geometry, scope.Number(*rough), Engine::RoundToInt(scope.Number(entry, "seed", 0)));
        }
        const DataNode* smooth = entry.Find("smooth");
        smooth && smooth->AsBool() ? ShadeSmooth(geometry) : ShadeFlat(geometry);
        return geometry;
    }
    return std::nullopt;
}

// A new flat primitive needs its key here as well as in kPrimitives.
bool IsPainted(const DataNode& entry) {
    return entry.Find("paint") || entry.Find("spot") || entry.Find("line");
}

}  // namespace Bake::Model
