#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/ref.hpp"
#include "terrain/borders/frontier_maker.hpp"
#include "terrain/projector.hpp"

namespace Engine {
class Material;
class Mesh;
class Texture;
}  // namespace Engine

// Paints two-colour borders around sets of hexes onto the ground, each until its key is removed.
class DemoFrontier final : public IProjector, public Engine::Tracked {
public:
    // None outside Initial and Release.
    static DemoFrontier* Instance();

    void Initial() override;
    void Release() override;
    void OnDraw(Engine::CommandBuffer* cmd) override;
    bool StaysOnItsMeshes() const override { return true; }

    // Keys count up from 1 and are never given twice. A failure is logged and gives 0.
    int AddFrontier(const std::vector<Vector2i>& hexes, Engine::Color inSide, Engine::Color outSide);
    void RemoveFrontier(int key) { mFrontierTable.erase(key); }

    // The pattern across the ribbon, for borders added from now on.
    void ArtSupport(std::shared_ptr<Engine::Texture> mask) { mArtMaskTex = std::move(mask); }

private:
    struct DemoFrontierData {
        // One for each outline.
        std::vector<std::shared_ptr<Engine::Mesh>> FrontierMesh;
        std::shared_ptr<Engine::Material> FrontierMaterial;
    };

    bool BuildRibbons(const std::vector<Vector2i>& hexes, DemoFrontierData& border) const;

    int mNextKey = 1;
    std::map<int, DemoFrontierData> mFrontierTable;
    std::optional<FrontierMaker> mFrontierMaker;
    std::shared_ptr<Engine::Texture> mArtMaskTex;
};
