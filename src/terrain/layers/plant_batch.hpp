#pragma once

#include <array>
#include <memory>

#include "engine/render/property_block.hpp"
#include "terrain/layers/vegetation_data.hpp"

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

// Gathers the cards and shadows of plants, and submits them for this frame in instanced draws.
class PlantBatch {
public:
    static constexpr size_t MAX_DRAW_INSTANCING = 512;

    // Without a material nothing is drawn.
    explicit PlantBatch(std::shared_ptr<Engine::Material> material);

    // Its shadow, if it has one, and then its card.
    void Add(const VegetationJsonData::Vegetation& plant);
    // Submits what has not filled a draw yet.
    void Flush();

private:
    template <class T>
    using Slots = std::array<T, MAX_DRAW_INSTANCING>;

    void FillSlot(const VegetationJsonData::Vegetation& plant, const Engine::Mat4& matrix, bool isCard);

    std::shared_ptr<Engine::Material> material_;
    std::shared_ptr<Engine::Mesh> card_;
    Engine::PropertyBlock properties_;
    size_t count_ = 0;
    Slots<Engine::Mat4> matrices;
    Slots<Engine::Vec4> _UV;
    Slots<float> _Scale{}, _OffsetY{}, _ColorValue{}, _TimeFactor{}, _StrengthFactor{}, _Billboard{}, _ShadowAlpha{};
};
