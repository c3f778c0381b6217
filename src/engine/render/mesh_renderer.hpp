#pragma once

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

// Draws a mesh, by default with "Shaders/Lit". Fields: mesh, and those of Renderer.
class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    std::optional<Bounds> WorldBounds() const override;
    void Draw(Painter& painter, int slot, const Material& material, int pass) const override;
    void Describe(Fields& fields) override;

private:
    std::string_view DefaultMaterial() const override { return "Shaders/Lit"; }

    std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
