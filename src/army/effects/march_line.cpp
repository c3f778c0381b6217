/*
 * Turns a list of path points into two meshes and passes the progress to both as a material
 * property. SetLinePoints creates the two layers on first use and rebuilds their geometry at each
 * call with a path; SetProgress touches only the property, so progress can change without
 * rebuilding a mesh. Both builders take their shares from the same running distances, which keeps
 * the ribbon and the squares in step.
 */
#include "army/effects/march_line.hpp"

#include "engine/io/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_object.hpp"

using Engine::Vec3;

namespace {

// Along a segment the first coordinate runs from this much of its length below zero up to zero.
constexpr float kPatternStretch = -0.924f;

// Each length from the first point, and their total.
std::vector<float> Distances(const std::vector<Vec3>& path) {
    // The points (0,0,0), (3,0,4) and (3,0,10) give 0, 5 and 11. An empty path gives an empty
    // vector, so callers test for that before they ask for back().
    std::vector<float> distances(path.size(), 0);
    for (size_t i = 1; i < path.size(); ++i) distances[i] = distances[i - 1] + glm::distance(path[i], path[i - 1]);
    return distances;
}

// Quad k takes vertices 4k to 4k + 3.
void AddQuad(std::vector<uint32_t>& triangles, uint32_t k) {
    const uint32_t first = 4 * k;
    // The two triangles share the edge between the second and third vertex and wind the same way.
    // Quad 2 gives 8, 9, 10 and 11, 10, 9.
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 3, first + 2, first + 1});
}

void Fill(Engine::Mesh& mesh, std::vector<Vec3> vertices, std::vector<Vec3> uvs, std::vector<uint32_t> triangles) {
    mesh.Clear();
    Engine::MeshData& data = mesh.Edit();
    data.positions = std::move(vertices);
    data.uvs = std::move(uvs);
    data.Triangles(0) = std::move(triangles);
}

}  // namespace

void MarchLine::Describe(Engine::Fields& fields) {
    fields.Add("Line", Line);
    fields.Add("Point", Point);
    fields.Add("LineWidth", LineWidth);
}

void MarchLine::SetLinePoints(const std::vector<Vec3>& pts) {
    Initial();
    AddMarchLine(pts, *mLineData.mesh);
    AddMarchPoint(pts, *mPointData.mesh);
}

void MarchLine::SetProgress(float progress) {
    if (!mProperties) return;
    mProperties->SetFloat("_Threshold", Engine::Clamp01(progress));
    for (const Data* layer : {&mLineData, &mPointData}) {
        if (layer->render) layer->render->Properties() = *mProperties;
    }
}

void MarchLine::Initial() {
    // A layer takes its material when it is made, so a later change of Line or Point doesn't reach
    // it.
    if (!mLineData.mesh) mLineData = Create(Line);
    if (!mPointData.mesh) mPointData = Create(Point);
    if (!mProperties) mProperties = std::make_unique<Engine::PropertyBlock>();
}

MarchLine::Data MarchLine::Create(const std::shared_ptr<Engine::Material>& mat) {
    Engine::SceneObject* layer = Engine::SceneObject::Create("MarchLineLayer", &Object());
    layer->SetLocalPosition(Vec3(0));
    auto* renderer = layer->AddComponent<Engine::MeshRenderer>();
    if (mat) renderer->SetMaterial(mat);
    auto mesh = std::make_shared<Engine::Mesh>();
    // The renderer and the returned Data share this mesh, so refilling it later changes what is
    // drawn.
    renderer->SetMesh(mesh);
    return {renderer, mesh};
}

void MarchLine::AddMarchLine(const std::vector<Vec3>& path, Engine::Mesh& mesh) const {
    if (path.empty()) return;
    const std::vector<float> distances = Distances(path);
    const float total = distances.back();
    const float inv = total == 0 ? 0 : 1 / total;
    std::vector<Vec3> vertices, uvs;
    std::vector<uint32_t> triangles;
    vertices.reserve(4 * path.size());
    uvs.reserve(4 * path.size());
    triangles.reserve(6 * path.size());
    // With a single point the loop doesn't run, and Fill leaves the ribbon empty. Neighbouring
    // segments share no vertices, because the first coordinate ends one segment at 0 and starts
    // the next below 0.
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const Vec3 a = path[k], b = path[k + 1];
        const float length = glm::distance(a, b);
        // On level ground the cross product has length 1, so a LineWidth of 2 reaches 2 to either
        // side, 4 in all. A repeated point has no direction: the zero side avoids dividing by zero
        // and leaves a quad without area.
        const Vec3 side = length == 0 ? Vec3(0) : glm::cross((b - a) / length, Engine::kUp) * LineWidth;
        const float start = inv * distances[k], end = inv * (distances[k] + length);
        vertices.insert(vertices.end(), {a - side, a + side, b - side, b + side});
        // A segment of length 10 runs from -9.24 to 0, so the pattern keeps its scale however long
        // the segment is.
        const float along = kPatternStretch * length;
        uvs.insert(uvs.end(), {{along, 0, start}, {along, 1, start}, {0, 0, end}, {0, 1, end}});
        AddQuad(triangles, uint32_t(k));
    }
    Fill(mesh, std::move(vertices), std::move(uvs), std::move(triangles));
}

void MarchLine::AddMarchPoint(const std::vector<Vec3>& path, Engine::Mesh& mesh) const {
    if (path.empty()) return;
    const std::vector<float> distances = Distances(path);
    const float total = distances.back();
    const float inv = total == 0 ? 0 : 1 / total;
    const float half = LineWidth * 0.5f;
    std::vector<Vec3> vertices, uvs;
    std::vector<uint32_t> triangles;
    vertices.reserve(4 * path.size());
    uvs.reserve(4 * path.size());
    triangles.reserve(6 * path.size());
    for (size_t k = 0; k < path.size(); ++k) {
        const Vec3 c = path[k];
        const float v = inv * distances[k];
        vertices.insert(vertices.end(), {c + Vec3(-1, 0, -1) * half, c + Vec3(-1, 0, 1) * half,
                                         c + Vec3(1, 0, -1) * half, c + Vec3(1, 0, 1) * half});
        // All four corners carry the point's own share, so a square passes the threshold as a
        // whole, while the ribbon does so gradually along each segment.
        uvs.insert(uvs.end(), {{0, 0, v}, {0, 1, v}, {1, 0, v}, {1, 1, v}});
        AddQuad(triangles, uint32_t(k));
    }
    Fill(mesh, std::move(vertices), std::move(uvs), std::move(triangles));
}
