#pragma once

#include <bitset>
#include <memory>
#include <optional>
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
    // Whether the texture that the ground was last given can be other than black where it shows what lies within
    // `bounds`.
    bool MayShow(const Engine::Bounds& bounds);

private:
    // The steps that one overlay recorded.
    struct Recorded {
        size_t first, end;
        bool staysOnItsMeshes;
    };
    // The cells of the world, kWorldCell units wide, that the triangles of a mesh may draw in where a matrix puts them,
    // `spare` units around. Kept while the mesh is drawn alike, since working them out takes a while for long borders.
    struct MeshReach {
        std::shared_ptr<const Engine::Mesh> mesh;
        uint64_t revision;
        int subMesh;
        Engine::Mat4 matrix;
        float spare;
        // None when a triangle cannot be placed.
        std::optional<std::vector<Engine::IVec2>> cells;
    };
    static constexpr float kWorldCell = 200.0f / 32;
    static std::optional<std::vector<Engine::IVec2>> WorldCells(const Engine::CommandBuffer::MeshStep& draw,
                                                                const Engine::Mat4& matrix, float spare);
    // Marks the cells that the steps may draw in, with the texels beside them that the ground's filtering reads. What
    // it finds of each mesh goes into `kept`.
    void Reach(const Recorded& steps, std::vector<MeshReach>& kept);
    void ReachAll() { reached_.set(); }
    // The cell of the grid below that holds a point of the texture; those beyond its sides hold the nearest.
    static Engine::IVec2 Cell(Engine::Vec2 uv);

    void ReleaseProjectorList();
    void ReleaseProjectionRT();

    TerrainMaterials& materials_;
    const VerticalProjection& projection_;
    ProjectorList overlays_;
    std::shared_ptr<Engine::RenderTarget> target_;
    Engine::CommandBuffer cmd_{"Projection Drawer"};
    // What the texture holds: the steps, the revisions that their meshes had, and the projection they were drawn by.
    std::vector<Engine::CommandBuffer::Step> drawn_;
    std::vector<uint64_t> drawnRevisions_;
    std::vector<Recorded> recorded_, drawnRecorded_;
    Engine::Mat4 drawnViewProj_{1};
    std::vector<MeshReach> meshReaches_;
    // Whether `reached_` has been worked out for what the texture holds.
    bool reachKnown_ = true;
    // The cells of a grid across the texture that the ground was given in which it may not be black; none while the
    // ground is given none. Rows run along the texture's u, from its bottom.
    static constexpr int kCells = 32;
    std::bitset<kCells * kCells> reached_;
};
