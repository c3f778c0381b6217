#pragma once

#include <memory>
#include <vector>

#include "terrain/map_content.hpp"
#include "terrain/passes/vertical_projection.hpp"

// Draws the map's overlays from above into the texture that the ground shows as "_ProjectTex".
class OverlayPass {
public:
    OverlayPass(TerrainMaterials& materials, const VerticalProjection& projection)
        : materials_(materials), projection_(projection) {}
    ~OverlayPass() { ReleaseProjection(); }

    // Later ones draw over earlier ones.
    void InitProjectorList(ProjectorList overlays);
    void InitProjectionRT(float resolution);
    void ReleaseProjection();

    // The overlays record every frame, but the texture is left alone while they record the same, and the ground is
    // given none while they record nothing.
    void DrawProjection();

private:
    void ReleaseProjectorList();
    void ReleaseProjectionRT();

    TerrainMaterials& materials_;
    const VerticalProjection& projection_;
    ProjectorList overlays_;
    std::shared_ptr<Engine::RenderTarget> target_;
    Engine::CommandBuffer cmd_{"Projection Drawer"};
    // What the texture holds: the steps, and the revisions that their meshes had.
    std::vector<Engine::CommandBuffer::Step> drawn_;
    std::vector<uint64_t> drawnRevisions_;
};
