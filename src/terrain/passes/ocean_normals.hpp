#pragma once

#include <array>
#include <memory>

#include "engine/render/command_buffer.hpp"
#include "terrain/bake/draw_mesh.hpp"
#include "terrain/terrain_materials.hpp"

// Two textures of the sea's normals over the chunk window, for a renderer that adds their updates to its batch jobs.
// They exist only after a change of settings, and the standard sea does not use them.
class OceanNormals {
public:
    void InitPaintOceanDrawer(int size);
    void ReleasePaintOceanDrawer();

    // Takes the window's centre.
    void UpdateOceanPosition(Engine::Vec3 center);
    void UpdateOceanNormal_1(float /*delta*/) const { drawers_[0].cmd.Execute(); }
    void UpdateOceanNormal_2(float /*delta*/) const { drawers_[1].cmd.Execute(); }

    const std::shared_ptr<Engine::RenderTarget>& Target(size_t index) const { return drawers_.at(index).target; }

private:
    struct Drawer {
        LazyMaterial material;
        Engine::CommandBuffer cmd;
        std::shared_ptr<Engine::RenderTarget> target;
    };

    void Record(Drawer& drawer) const;

    std::array<Drawer, 2> drawers_{{{LazyMaterial("OceanNormal1Shader"), Engine::CommandBuffer("Paint Ocean 0")},
                                    {LazyMaterial("OceanNormal2Shader"), Engine::CommandBuffer("Paint Ocean 1")}}};
    std::shared_ptr<Engine::Mesh> quad_ = DrawMesh::Mesh();
};
