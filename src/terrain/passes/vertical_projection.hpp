#pragma once

#include "engine/render/command_buffer.hpp"
#include "terrain/terrain_materials.hpp"

// The view from straight above that covers the chunk window exactly, with north at the top. Overlays and the fog are
// drawn with it, and the ground's shaders look them up through "_VerticalViewProj".
class VerticalProjection {
public:
    explicit VerticalProjection(TerrainMaterials& materials);

    // Takes the window's centre.
    void UpdateVerticalProject(Engine::Vec3 lookat);
    void SetVerticalProject(Engine::CommandBuffer& cmd) const { cmd.SetViewProjection(view_, projection_); }
    Engine::Mat4 ViewProj() const { return projection_ * view_; }

private:
    TerrainMaterials& materials_;
    Engine::Mat4 projection_;
    Engine::Mat4 view_{1};
};
