#pragma once

#include <memory>

#include "core/message.hpp"
#include "engine/base/math.hpp"
#include "terrain/projector.hpp"
#include "world/hex/hex_types.hpp"

class HexMaterials;
namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

// Paints a tile on the hex that was last tapped.
class TapHex final : public IProjector, public Engine::Tracked {
public:
    static constexpr float HEX_DIAMETER_IN_WORLD = 10;

    void Initial() override;
    void Release() override;
    void OnDraw(Engine::CommandBuffer* cmd) override;

    // (-1, -1) hides the tile.
    void SetHexAddress(Vector2i hex);
    // That of the last hex type or, when that has none, the plain one.
    const std::shared_ptr<Engine::Material>& Drawer();

    void InitProjectMesh();
    void ReleaseProjectMesh();

private:
    void OnSelectHex(const Orv::IMessage& message);

    std::shared_ptr<Engine::Material> mDrawer;
    std::shared_ptr<Engine::Mesh> mHexMesh;
    Engine::Vec3 mProjectAddr;
    bool mShow = false;
    Engine::Ref<HexMaterials> hexMaterials;
};
