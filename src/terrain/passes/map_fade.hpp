#pragma once

#include "engine/render/mesh.hpp"
#include "terrain/terrain_materials.hpp"

// The fade between the terrain (0) and the flat map (1). It prepares that map's materials and meshes, but nothing
// draws them.
class MapFade {
public:
    explicit MapFade(TerrainMaterials& materials) : materials_(materials) {}

    void Init2D();
    void UpdateTransparency(float delta);

    // Where the fade is heading.
    bool Is2D() const { return is2D_; }
    void SetIs2D(bool flat) { is2D_ = flat; }
    bool IsRenderTerrain() const { return transparency_ < 1; }
    bool IsRender2D() const { return transparency_ > 0; }

    // Own copies, made at the first call.
    const std::shared_ptr<Engine::Mesh>& MapMesh();
    const std::shared_ptr<Engine::Mesh>& MapBackGroundMesh();

private:
    TerrainMaterials& materials_;
    std::shared_ptr<Engine::Mesh> map_;
    std::shared_ptr<Engine::Mesh> background_;
    float transparency_ = 0;
    bool is2D_ = false;
};
