#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "terrain/projector.hpp"

namespace Engine {
class Material;
}

// Paints the edge meshes that the world manager keeps for each owner's territory, in that owner's colours.
class Frontier final : public IProjector {
public:
    // For the whole edges, and for the pieces that round off the corners.
    using Materials = std::array<std::shared_ptr<Engine::Material>, 2>;

    void Initial() override { mColorTable.emplace(); }
    void Release() override { mColorTable.reset(); }
    void OnDraw(Engine::CommandBuffer* cmd) override;

    // Made once for each row of the colour table. False outside Initial and Release, and without such a row.
    bool GetMaterial(int forceID, Materials& materials);

    // Without colours.
    const std::shared_ptr<Engine::Material>& InsideDrawer();
    const std::shared_ptr<Engine::Material>& OutsideDrawer();

private:
    std::optional<std::map<int, Materials>> mColorTable;
    std::shared_ptr<Engine::Material> mInsideDrawer;
    std::shared_ptr<Engine::Material> mOutsideDrawer;
};
