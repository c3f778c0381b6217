#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/command_buffer.hpp"
#include "engine/render/render_target.hpp"
#include "terrain/terrain_materials.hpp"
#include "world/hex/hex_types.hpp"

namespace Engine {
class Camera;
}

// Draws one tile of ground, of sea and of each cloud layer for every visible chunk quadrant.
class TilePass {
public:
    explicit TilePass(TerrainMaterials& materials);
    ~TilePass() { ReleaseSkyCmd(); }

    // The clouds are drawn by the main camera after all geometry. Without one at this moment there are none.
    void InitSkyCmd();
    void ReleaseSkyCmd();

    // What may show on the ground within a box besides the ground. Each tile is drawn by the pass of the ground's
    // shader that reads only what may show on it; without `marks`, by the one that reads all.
    struct Marks {
        bool overlays = true, shadows = true;
    };
    void UpdateDrawPlane(std::span<const Vector3i> quadrants,
                         const std::function<Marks(const Engine::Bounds&)>& marks = {});
    // Tells the ground, after a change of the window's heights, which quarters of chunks rise, and which points of its
    // grid sink under the sea. A quarter that neither rises nor has water near is level, and its grid is drawn as a
    // single quad.
    void UpdateReliefMask(const std::shared_ptr<Engine::Texture>& heights);
    const std::shared_ptr<Engine::PaintedTexture>& ReliefMaskRT() const { return relief_; }
    const std::shared_ptr<Engine::PaintedTexture>& ShoreMaskRT() const { return shore_; }

    const std::shared_ptr<Engine::Mesh>& ProjectMesh() const { return grid_; }
    const std::shared_ptr<Engine::Mesh>& OceanMesh() const { return ocean_; }
    const std::shared_ptr<Engine::Mesh>& SkyMesh() const { return sky_; }

private:
    void DrawProjectGrid(const std::function<Marks(const Engine::Bounds&)>& marks);
    void DrawOcean();
    void DrawSky();

    TerrainMaterials& materials_;
    std::shared_ptr<Engine::Mesh> grid_;
    std::shared_ptr<Engine::Mesh> ocean_;
    std::shared_ptr<Engine::Mesh> sky_;
    std::vector<Engine::Mat4> matrices_;
    // The ground's tiles for each pass of its shader: with overlays and shadows, with overlays, with neither.
    std::array<std::vector<Engine::Mat4>, 3> groundPasses_;
    std::shared_ptr<Engine::CommandBuffer> skyCmd_;
    Engine::Ref<Engine::Camera> skyCamera_;
    LazyMaterial ReliefMask{"ReliefMask"};
    Engine::CommandBuffer reliefCmd_{"Ground Relief"};
    std::shared_ptr<Engine::PaintedTexture> relief_;
    LazyMaterial ShoreMask{"ShoreMask"};
    std::shared_ptr<Engine::PaintedTexture> shore_;
};
