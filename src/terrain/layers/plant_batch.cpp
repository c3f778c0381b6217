#include "terrain/layers/plant_batch.hpp"

#include "engine/render/graphics.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

using Engine::Vec3;

namespace {

constexpr float kSwaySpeed = 2.5f;
constexpr float kSwayStrength = 0.1f;

// A unit square on the middle of its bottom edge, in two halves so that it can bend.
std::shared_ptr<Engine::Mesh> MakeCard() {
    Engine::MeshData card;
    for (const float u : {0.0f, 1.0f}) {
        for (const float v : {0.0f, 0.5f, 1.0f}) {
            card.positions.emplace_back(u - 0.5f, v, 0);
            card.uvs.emplace_back(u, v, 0);
            card.normals.push_back(Engine::kForward);
        }
    }
    card.Triangles() = {0, 1, 3, 4, 3, 1, 1, 2, 4, 5, 4, 2};
    return std::make_shared<Engine::Mesh>(std::move(card));
}

}  // namespace

PlantBatch::PlantBatch(std::shared_ptr<Engine::Material> material)
    : material_(std::move(material)), card_(MakeCard()) {}

void PlantBatch::Add(const VegetationJsonData::Vegetation& plant) {
    const Vec3 foot = plant.Position - Engine::kUp * plant.OffsetY;
    if (plant.Shadow) {
        _ShadowAlpha[count_] = plant.ShadowAlpha;
        FillSlot(plant,
                 Engine::Trs(foot - Engine::kForward * plant.OffsetY, Engine::FromEuler(90, plant.ShadowRotate, 0),
                             {1, plant.ShadowLength, 1}),
                 false);
    }
    FillSlot(plant, Engine::Trs(foot, Engine::FromEuler(plant.VegetationRotateX, 0, 0), Vec3(1)), true);
}

void PlantBatch::FillSlot(const VegetationJsonData::Vegetation& plant, const Engine::Mat4& matrix, bool isCard) {
    matrices[count_] = matrix;
    _Scale[count_] = plant.Scale;
    _UV[count_] = plant.UV;
    _OffsetY[count_] = plant.OffsetY;
    _ColorValue[count_] = plant.ColorValue;
    _TimeFactor[count_] = plant.DynamicMesh ? kSwaySpeed : 0;
    _StrengthFactor[count_] = plant.DynamicMesh ? kSwayStrength : 0;
    _Billboard[count_] = isCard ? 1 : 0;
    if (++count_ == MAX_DRAW_INSTANCING) Flush();
}

void PlantBatch::Flush() {
    const size_t count = std::exchange(count_, 0);
    if (count == 0 || !material_) return;
    const auto filled = [count](const auto& slots) { return std::span(slots.data(), count); };
    properties_.Clear();
    properties_.SetFloatArray("_Scale", filled(_Scale));
    properties_.SetVectorArray("_UV", filled(_UV));
    properties_.SetFloatArray("_OffsetY", filled(_OffsetY));
    properties_.SetFloatArray("_ColorValue", filled(_ColorValue));
    properties_.SetFloatArray("_TimeFactor", filled(_TimeFactor));
    properties_.SetFloatArray("_StrengthFactor", filled(_StrengthFactor));
    properties_.SetFloatArray("_Billboard", filled(_Billboard));
    properties_.SetFloatArray("_ShadowAlpha", filled(_ShadowAlpha));
    Engine::Graphics::Submit(card_, filled(matrices), *material_, properties_);
}
