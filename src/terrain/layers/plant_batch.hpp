#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/property_block.hpp"
#include "terrain/layers/plant_outlines.hpp"
#include "terrain/layers/vegetation_data.hpp"

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

// Gathers the cards and shadows of plants, and submits them for this frame in instanced draws: the shadows of a
// batch, then its cards. Each is drawn within the outline of its picture, a card within that of the mip level at which
// each camera that draws it sees it. The draws are kept, so that a frame that shows the same plants submits them again
// as they were.
class PlantBatch {
public:
    static constexpr size_t MAX_DRAW_INSTANCING = 512;

    // Without a material nothing is drawn. The outlines are those of the material's "_MainTex".
    explicit PlantBatch(std::shared_ptr<Engine::Material> material);
    PlantBatch(std::shared_ptr<Engine::Material> material, PlantOutlines outlines);
    ~PlantBatch();

    // Its shadow, if it has one, and then its card.
    void Add(const VegetationJsonData::Vegetation& plant);
    // A plant that the view does not take in: it keeps its slots, so that the batches break where they would with it
    // drawn, and the shadows of one batch fall under the cards of the one before as they would.
    void Skip(const VegetationJsonData::Vegetation& plant);
    // Submits what has not filled a draw yet.
    void Flush();
    // Submits every draw since the last Clear again, for this frame.
    void Repeat() const;
    // Forgets the draws that were submitted.
    void Clear();

private:
    template <class T>
    using Slots = std::array<T, MAX_DRAW_INSTANCING>;

    // One instanced draw, as it was submitted.
    struct Draw {
        Engine::PropertyBlock properties;
        std::vector<Engine::Mat4> matrices;
        int pass;
    };

    // The instances of one pass of the plant shader.
    struct Kind {
        void Fill(const VegetationJsonData::Vegetation& plant, const Engine::Mat4& matrix, float outline, bool isCard);
        // Into `kept`, unless there are none.
        void Take(std::vector<Draw>& kept, int pass);

        Engine::PropertyBlock properties;
        size_t count = 0;
        Slots<Engine::Mat4> matrices;
        Slots<Engine::Vec4> _UV;
        Slots<float> _Scale{}, _OffsetY{}, _ColorValue{}, _TimeFactor{}, _StrengthFactor{}, _ShadowAlpha{}, _Outline{},
            _Billboard{};
    };

    void Filled(size_t slots = 1);
    void Submit(const Draw& draw) const;

    std::shared_ptr<Engine::Material> material_;
    std::shared_ptr<Engine::Mesh> card_;
    PlantOutlines outlines_;
    Kind shadows_, cards_;
    // Of the batch being filled, those of skipped plants included.
    size_t slots_ = 0;
    std::vector<Draw> kept_;
};
