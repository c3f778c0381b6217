/*
 * Gathers plants into instanced draws of one shared card mesh, with shadows and upright cards kept
 * as separate kinds. Add fills the next slot of each kind, and a batch that becomes full flushes
 * itself. Flush packs the filled slots into draws, submits them and keeps them in kept_, from
 * where Repeat can submit them again without refilling. A batch that is not full waits for a call
 * of Flush, and Clear drops the kept draws.
 */
#include "terrain/layers/plant_batch.hpp"

#include "engine/render/graphics.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

using Engine::Vec3;

namespace {

constexpr float kSwaySpeed = 2.5f;
constexpr float kSwayStrength = 0.1f;
constexpr int kShadowPass = 0, kCardPass = 1;

// The rows of an outline from the bottom, each from its left to its right edge; the row's number is the third
// texture coordinate. As it stands, it is the whole unit square on the middle of its bottom edge.
std::shared_ptr<Engine::Mesh> MakeCard() {
    Engine::MeshData card;
    for (int row = 0; row < PlantOutlines::kRows; ++row) {
        const float v = PlantOutlines::RowV(row, 0, 1);
        for (const float u : {0.0f, 1.0f}) {
            card.positions.emplace_back(u - 0.5f, v, 0);
            card.uvs.emplace_back(u, v, float(row));
            card.normals.push_back(Engine::kForward);
        }
        if (row == 0) continue;
        // Each row adds two vertices, so row 1 has 2 and 3 and joins row 0 with the triangles 0,
        // 2, 1 and 3, 1, 2.
        const uint32_t left = 2 * row, right = left + 1;
        for (const uint32_t index : {left - 2, left, right - 2, right, right - 2, left})
            card.Triangles().push_back(index);
    }
    return std::make_shared<Engine::Mesh>(std::move(card));
}

Engine::Image SheetOf(const Engine::Material* material) {
    const std::shared_ptr<Engine::Texture> sheet = material ? material->GetTexture("_MainTex") : nullptr;
    // Without a material or a sheet the outlines are made from an empty image.
    return sheet ? sheet->Decoded() : Engine::Image();
}

}  // namespace

// The material is passed on as a copy. Moving it could empty it before material.get() is read,
// because the order of the arguments is not fixed.
PlantBatch::PlantBatch(std::shared_ptr<Engine::Material> material)
    : PlantBatch(material, PlantOutlines(SheetOf(material.get()))) {}

PlantBatch::PlantBatch(std::shared_ptr<Engine::Material> material, PlantOutlines outlines)
    : material_(std::move(material)), card_(MakeCard()), outlines_(std::move(outlines)) {}

PlantBatch::~PlantBatch() = default;

void PlantBatch::Add(const VegetationJsonData::Vegetation& plant) {
    // The position lies OffsetY above the plant's foot, and both matrices start from the foot.
    const Vec3 foot = plant.Position - Engine::kUp * plant.OffsetY;
    // The shadow's line comes first; the shader picks the card's by the mip level at which its view sees it.
    const float outline = outlines_.LineOf(plant.UV);
    if (plant.Shadow) {
        shadows_.Fill(plant,
                      Engine::Trs(foot - Engine::kForward * plant.OffsetY, Engine::FromEuler(90, plant.ShadowRotate, 0),
                                  {1, plant.ShadowLength, 1}),
                      outline, false);
        // Counted after each slot, not once per plant. If one slot is left, the shadow completes
        // this batch and the card opens the next.
        Filled();
    }
    const Engine::Mat4 card = Engine::Trs(foot, Engine::FromEuler(plant.VegetationRotateX, 0, 0), Vec3(1));
    cards_.Fill(plant, card, outline, true);
    Filled();
}

void PlantBatch::Kind::Fill(const VegetationJsonData::Vegetation& plant, const Engine::Mat4& matrix, float outline,
                            bool isCard) {
    matrices[count] = matrix;
    _Scale[count] = plant.Scale;
    _UV[count] = plant.UV;
    _OffsetY[count] = plant.OffsetY;
    _ColorValue[count] = plant.ColorValue;
    // Speed and strength are both 0 for a plant without DynamicMesh, so it gets no sway.
    _TimeFactor[count] = plant.DynamicMesh ? kSwaySpeed : 0;
    _StrengthFactor[count] = plant.DynamicMesh ? kSwayStrength : 0;
    _ShadowAlpha[count] = plant.ShadowAlpha;
    _Outline[count] = outline;
    _Billboard[count] = isCard ? 1 : 0;
    ++count;
}

// Uses up the slots that Add would have taken but fills none, so the plants after it fall into the
// same batches as if this one had been added.
void PlantBatch::Skip(const VegetationJsonData::Vegetation& plant) {
    Filled(plant.Shadow ? 2 : 1);
}

// A batch holds as many shadows and cards together as one draw of both used to.
void PlantBatch::Filled(size_t slots) {
    for (size_t slot = 0; slot < slots; ++slot) {
        // Both kinds share this count, so neither can exceed MAX_DRAW_INSTANCING on its own.
        if (++slots_ == MAX_DRAW_INSTANCING) Flush();
    }
}

void PlantBatch::Flush() {
    if (material_) {
        // Marks where this batch's draws begin; those before it were submitted by earlier flushes
        // and must not be sent again here.
        const size_t first = kept_.size();
        for (Kind* kind : {&shadows_, &cards_}) kind->properties.SetTexture("_Outlines", outlines_.Table());
        // Shadows are taken first, so they are submitted before the cards of the same batch.
        shadows_.Take(kept_, kShadowPass);
        cards_.Take(kept_, kCardPass);
        for (size_t draw = first; draw < kept_.size(); ++draw) Submit(kept_[draw]);
    }
    // Also reached without a material: the batch is then dropped undrawn, and filling starts again
    // at slot 0.
    shadows_.count = cards_.count = slots_ = 0;
}

void PlantBatch::Repeat() const {
    for (const Draw& draw : kept_) Submit(draw);
}

void PlantBatch::Clear() {
    // Slots that are filled but not flushed yet are left alone.
    kept_.clear();
}

void PlantBatch::Submit(const Draw& draw) const {
    Engine::Graphics::Submit(card_, draw.matrices, *material_, draw.properties, 0, 0, draw.pass);
}

void PlantBatch::Kind::Take(std::vector<Draw>& kept, int pass) {
    // A batch can hold cards and no shadows, or only skipped plants, and an empty kind makes no
    // draw.
    if (count == 0) return;
    // Only the first count entries are passed on, since those behind them may still hold values
    // from an earlier, fuller batch.
    const auto filled = [this](const auto& slots) { return std::span(slots.data(), count); };
    properties.SetFloatArray("_Scale", filled(_Scale));
    properties.SetVectorArray("_UV", filled(_UV));
    properties.SetFloatArray("_OffsetY", filled(_OffsetY));
    properties.SetFloatArray("_ColorValue", filled(_ColorValue));
    properties.SetFloatArray("_TimeFactor", filled(_TimeFactor));
    properties.SetFloatArray("_StrengthFactor", filled(_StrengthFactor));
    properties.SetFloatArray("_ShadowAlpha", filled(_ShadowAlpha));
    properties.SetFloatArray("_Outline", filled(_Outline));
    properties.SetFloatArray("_Billboard", filled(_Billboard));
    kept.push_back({properties, {matrices.begin(), matrices.begin() + count}, pass});
}
