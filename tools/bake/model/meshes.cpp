/*
 * Bakes a part into a mesh with light stored in its vertices, and into pictures of its shadow on
 * the ground. ToMesh adds foundations, removes what no view shows, and merges equal corners.
 * BakeMesh then renders one shadow for each direction into a sheet, and a further one on a fixed
 * square that the mesh's texture coordinates refer to.
 */
#include <map>

#include "bake/model/sheet.hpp"
#include "bake/model/visibility.hpp"
#include "engine/render/mesh.hpp"

namespace Bake::Model {
namespace {

constexpr float kShadowPixelsPerUnit = 8;
constexpr float kDarkestCorner = 0.68f;
// A pixel of the nearest view is about 0.02 units across.
constexpr float kSightCell = 0.015f, kSightTolerance = 0.01f;

// The camera always looks down, and never sees what lies below the ground.
bool CanBeSeen(const Triangle& triangle) {
    const auto& [a, b, c] = triangle.points;
    // The first normal speaks for the whole triangle. Foundations reach down to -0.7 but pass,
    // because each of their triangles has a corner at 0.
    return triangle.normals[0].y > -0.85f && std::max({a.y, b.y, c.y}) > -0.6f;
}

// Continues every side that stands on y = 0 downwards, so that nothing floats where the land dips.
Geometry Foundations(const Geometry& geometry) {
    const Vec3 down(0, -0.7f, 0);
    Geometry foundations;
    for (const Triangle& side : geometry) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3 from = side.points[corner], to = side.points[(corner + 1) % 3];
            // The comparison with 0 is exact: a side that starts a hair above the ground gets no
            // foundation. The third corner has to be higher, which leaves out floors lying on the
            // ground.
            if (from.y != 0 || to.y != 0 || side.points[(corner + 2) % 3].y <= 0) continue;
            // The edge is walked backwards, from `to` to `from`, as a neighbour across a common
            // edge does; this makes the new triangle face the same way as the side.
            foundations.push_back({{to, from, from + down}, side.normals, side.surface, side.shape});
            foundations.push_back({{to, from + down, to + down}, side.normals, side.surface, side.shape});
        }
    }
    return foundations;
}

// A corner is often buried in the next shape, which must not darken the whole face: the light is taken a little way
// in from it, and evened out with that of the middle.
float Brightness(const Triangle& triangle, int corner, const Sky& sky) {
    if (triangle.surface.finish == Finish::Glow) return 1;
    const Vec3 middle = (triangle.points[0] + triangle.points[1] + triangle.points[2]) / 3.0f;
    const Vec3 point = Engine::MoveTowards(triangle.points[corner], middle, 0.12f);
    const float atCorner = sky.Openness(point, triangle.normals[corner]);
    // The middle may only brighten a corner: 0.2 at the corner and 0.8 in the middle give 0.62,
    // while 0.8 and 0.2 stay at 0.8.
    const float openness = std::max(atCorner, glm::mix(atCorner, sky.Openness(middle, triangle.normals[corner]), 0.7f));
    // Walls darken towards the ground: 0.9 at y = 0 and below, 0.95 at 0.75, and nothing from 1.5
    // up.
    const float damp = triangle.normals[corner].y < 0.5f ? glm::mix(0.9f, 1.0f, Engine::Clamp01(point.y / 1.5f)) : 1;
    return glm::mix(kDarkestCorner, 1.08f, openness) * damp;
}

Engine::MeshData ToMesh(Geometry geometry, int directions, bool withUv) {
    // The sky is taken before the foundations are added, so that they shade nothing, and before
    // the hidden faces go, because those still block light.
    const Sky sky(geometry, 48, 256);
    Append(geometry, Foundations(geometry));
    std::erase_if(geometry, [](const Triangle& triangle) { return !CanBeSeen(triangle); });
    // The flags go by position in `geometry`, so nothing may be added or removed after this.
    const std::vector<bool> seen = Seen(geometry, SightLines(directions), kSightCell, kSightTolerance);
    Engine::MeshData mesh;
    std::map<std::array<int, 7>, uint32_t> known;
    for (size_t i = 0; i < geometry.size(); ++i) {
        if (!seen[i]) continue;
        const Triangle& triangle = geometry[i];
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3 point = triangle.points[corner];
            // What glows looks at the sun, wherever it is.
            const Vec3 normal = triangle.surface.finish == Finish::Glow ? kToSun : triangle.normals[corner];
            const glm::ivec3 at(glm::round(point * 500.0f)), facing(glm::round(normal * 50.0f));
            // The new index is the count of positions before the push, which holds because every
            // new key adds exactly one. Corners merge when their rounded place, normal and shape
            // agree: x = 0.1 and 0.1004 both round to 50. The first one supplies the position and
            // colour.
            const auto [vertex, isNew] = known.emplace(
                std::array{at.x, at.y, at.z, facing.x, facing.y, facing.z, triangle.shape}, mesh.positions.size());
            mesh.Triangles().push_back(vertex->second);
            if (!isNew) continue;
            const Vec3 color = glm::min(triangle.surface.color * Brightness(triangle, corner, sky), Vec3(1));
            mesh.positions.push_back(point);
            mesh.normals.push_back(normal);
            // Alpha carries no opacity here: 0 marks the team's cloth, and 1 everything else.
            mesh.colors.push_back({color.r, color.g, color.b, triangle.surface.team ? 0.0f : 1.0f});
            // The origin falls on 0.5, and half a span to either side on 0 and 1.
            if (withUv) mesh.uvs.emplace_back(Vec2(point.x, point.z) / kShadowSpan + 0.5f, 0);
        }
    }
    return mesh;
}

}  // namespace

void BakeMesh(const Library& library, const DataNode& part, JobContext& job) {
    const DataNode& settings = part["mesh"];
    settings.AllowOnly({"directions", "uv"});
    const Geometry geometry = library.Build(part);
    const std::string path = "Models/" + part.Key();
    const int directions = Scope().Count(settings, "directions", 1, 1, 12);
    job.Write(path + ".mesh", ToMesh(geometry, directions, settings.Find("uv") && settings["uv"].AsBool()).Encode());

    SheetBuilder shadows;
    for (int direction = 0; direction < directions; ++direction) {
        // Four directions give 0, 90, 180 and 270 degrees.
        const Geometry turned = Turned(geometry, 360.0f / float(directions) * float(direction));
        Camera above{.pitch = 90, .pixelsPerUnit = kShadowPixelsPerUnit};
        EncloseShadow(above, turned, 7);
        shadows.Add(std::to_string(direction), RenderGroundShadow(turned, above, 5), above);
    }
    WriteSheet(job, path + "_shadows", shadows.Pack());

    // This square does not adapt to the model, unlike the frames of the sheet: its fixed span is
    // what the division by `kShadowSpan` in ToMesh counts on, so the two have to change together.
    const Vec2 square(kShadowSpan * kShadowPixelsPerUnit);
    const Camera above{.pitch = 90, .pixelsPerUnit = kShadowPixelsPerUnit, .size = square, .center = square / 2.0f};
    job.Write(path + "_shadow.png", ToImage(RenderGroundShadow(geometry, above, 5)).ToPng());
}

}  // namespace Bake::Model
