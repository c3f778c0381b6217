/*
 * Adds direction times the frame's seconds to one offset and writes it to the materials taken at
 * start, so the speed does not depend on the frame rate.
 */
#include "terrain/water_flow.hpp"

#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

void WaterFlow::Describe(Engine::Fields& fields) {
    fields.Add("direction", direction);
    fields.Add("Bumpmap", Bumpmap);
}

void WaterFlow::OnStart() {
    if (auto* renderer = GetComponent<Engine::Renderer>()) materials_ = renderer->OwnMaterials();
}

void WaterFlow::OnFrame() {
    // Stays empty when the object has no renderer.
    if (materials_.empty()) return;
    offset_ += direction * Engine::Time::Delta();
    for (const auto& material : materials_) {
        if (!material) continue;
        material->SetTextureOffset("_MainTex", offset_);
        if (Bumpmap) material->SetTextureOffset("_BumpMap", offset_);
    }
}
