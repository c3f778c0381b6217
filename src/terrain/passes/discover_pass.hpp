#pragma once

#include <memory>
#include <optional>

#include "terrain/bake/draw_mesh.hpp"
#include "terrain/passes/vertical_projection.hpp"
#include "world/hex/hex_types.hpp"

// Stamps the window's explored hexes into a texture seen from above, and blurs it. The ground, the sea and the clouds
// draw the fog of war from that.
class DiscoverPass {
public:
    DiscoverPass(TerrainMaterials& materials, const VerticalProjection& projection)
        : materials_(materials), projection_(projection) {}

    static bool IsChunkInDiscoverRange(Vector2i pivot, Vector3i quadrant);
    // Where the window's first chunk lies in the atlases.
    static Engine::Vec4 CalcFowDiff(Vector2i pivot);

    // `mask` is the picture of one stamp.
    void InitDiscover(std::shared_ptr<Engine::Texture> mask);
    void InitDiscoverRT();

    // Every frame, since asking for the explored hexes is what extends them. It draws only after a change, and not
    // while the fog is lifted.
    void ProcessDiscover(Vector2i pivot);

private:
    struct Drawn {
        Vector2i pivot;
        uint64_t revision;

        bool operator==(const Drawn&) const = default;
    };

    void DrawBlur(const std::shared_ptr<Engine::RenderTarget>& source,
                  const std::shared_ptr<Engine::PaintedTexture>& destination);

    TerrainMaterials& materials_;
    const VerticalProjection& projection_;
    LazyMaterial DrawDiscover{"PaintDiscover"};
    LazyMaterial Blur{"FastBlur"};
    Engine::CommandBuffer cmd_{"Draw Discover"};
    std::shared_ptr<Engine::Mesh> quad_ = DrawMesh::Mesh();
    std::shared_ptr<Engine::RenderTarget> stamps_;
    std::shared_ptr<Engine::PaintedTexture> blurred_;
    std::optional<Drawn> drawn_;
};
