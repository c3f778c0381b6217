/*
 * Describes a list of hex types and their materials to the engine, and looks up a type's material
 * by walking that list.
 */
#include "terrain/hex_materials.hpp"

#include "engine/render/material.hpp"

void HexMaterials::HexData::Describe(Engine::Fields& fields) {
    fields.Add("type", type);
    fields.Add("material", material);
}

std::shared_ptr<Engine::Material> HexMaterials::GetMaterial(HexType hexType) const {
    const auto found = std::ranges::find(Hexs, hexType, &HexData::type);
    return found == Hexs.end() ? nullptr : found->material;
}

void HexMaterials::Describe(Engine::Fields& fields) {
    fields.Add("Hexs", Hexs);
}
