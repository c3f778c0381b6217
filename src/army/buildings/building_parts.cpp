/*
 * Lets the road of a main building show the shadow texture of its sub-building. BuildingMain picks
 * its road material at creation, and SetBuildingSubToMain hands it the sub-building a second after
 * the start.
 */
#include "army/buildings/building_parts.hpp"

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/references.hpp"

using namespace Engine;

void BuildingSub::Describe(Fields& fields) {
    fields.Add("ShadowTexture", ShadowTexture);
}

void BuildingMain::OnCreate() {
    for (Renderer* renderer : Object().GetComponentsInChildren<Renderer>()) {
        // The name is lowered first, so "Main_Road" matches too; of several matches the last one
        // counts.
        if (ToLower(renderer->Object().Name()).find(road) != std::string::npos) material = renderer->OwnMaterial();
    }
}

void BuildingMain::SetBuildingSub(const BuildingSub* sub) {
    if (material) material->SetTexture(textureName, sub ? sub->ShadowTexture : nullptr);
}

void SetBuildingSubToMain::Describe(Fields& fields) {
    fields.Add("buildingMain", buildingMain);
    fields.Add("buildingSub", buildingSub);
}

Routine SetBuildingSubToMain::PairLater() {
    co_await Seconds(1);
    if (buildingMain) buildingMain->SetBuildingSub(buildingSub);
}
