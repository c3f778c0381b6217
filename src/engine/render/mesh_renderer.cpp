/*
 * Places one mesh by its object's transform: the same matrix carries the mesh's box into the world
 * and positions its triangles when drawn.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/render/painter.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    // LocalBounds would give an empty mesh a point at its origin, so it reports no bounds instead.
    if (!mesh_ || mesh_->Data().positions.empty()) return std::nullopt;
    return mesh_->LocalBounds().Transformed(Object().LocalToWorld());
}

void MeshRenderer::Draw(Painter& painter, int slot, const Material& material, int pass) const {
    if (!mesh_) return;
    // Further materials draw the last sub-mesh again.
    const int subMesh = std::min(slot, mesh_->SubMeshCount() - 1);
    painter.DrawMesh(*mesh_, subMesh, material, {&Object().LocalToWorld(), 1}, Properties(), pass);
}

void MeshRenderer::Describe(Fields& fields) {
    fields.Add("mesh", mesh_);
    Renderer::Describe(fields);
}

}  // namespace Engine
