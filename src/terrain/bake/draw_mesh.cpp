/*
 * Builds the quad, hexagon and clear texture used for drawing and hands out shared ownership.
 * Share keeps a weak pointer to each, so a later request gets the living object or, after its last
 * holder is gone, a new one.
 */
#include "terrain/bake/draw_mesh.hpp"

#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "world/hex/hex_utility.hpp"

using Engine::Vec3;

namespace {

// The one that is in use, or a new one.
template <auto create>
auto Share() {
    // Each create function makes its own instance of this template, and so its own static. Being
    // weak, it does not keep the object alive.
    static typename decltype(create())::weak_type shared;
    auto held = shared.lock();
    if (!held) shared = held = create();
    return held;
}

}  // namespace

std::shared_ptr<Engine::Mesh> DrawMesh::Mesh() {
    return Share<CreateDrawMesh>();
}

std::shared_ptr<Engine::Mesh> DrawMesh::CreateDrawMesh() {
    // Both triangles meet along the diagonal from corner 1 to corner 2 and wind the same way
    // round.
    return std::make_shared<Engine::Mesh>(
        Engine::MeshData{.positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                         .normals = std::vector(4, Engine::kForward),
                         .uvs = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}},
                         .subMeshes = {{0, 1, 2, 3, 2, 1}}});
}

std::shared_ptr<Engine::Mesh> DrawHex::Hex() {
    return Share<CreateDrawHex>();
}

std::shared_ptr<Engine::Mesh> DrawHex::CreateDrawHex() {
    Engine::MeshData data{.normals = std::vector(6, Engine::kUp), .subMeshes = {{0, 1, 2, 0, 2, 3, 0, 3, 5, 5, 3, 4}}};
    // The corners go round the rim, and each differs from the next in one sign. Four triangles
    // fill the six corners without a centre point; reordering the corners would break the index
    // list above.
    const Vec3 corners[] = {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}};
    for (const Vec3 corner : corners) data.positions.push_back(HexUtility::CalcVerticePos(corner * 0.5f, 1));
    return std::make_shared<Engine::Mesh>(std::move(data));
}

std::shared_ptr<Engine::Texture> DrawTexture::Clear() {
    return Share<CreateDrawTexture>();
}

std::shared_ptr<Engine::Texture> DrawTexture::CreateDrawTexture() {
    return std::make_shared<Engine::Texture>(Engine::Image(64, 64),
                                             Engine::TextureOptions{.format = Engine::PixelFormat::Alpha});
}
