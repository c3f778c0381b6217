/*
 * Ties the JSON keys of a vegetation file to the members that hold them. LoadJson ignores keys
 * that are not named here, so a key misspelt or left out drops its values from the file without an
 * error.
 */
#include "terrain/layers/vegetation_data.hpp"

#include "engine/io/fields.hpp"

void VegetationJsonData::Vegetation::Describe(Engine::Fields& fields) {
    fields.Add("Hex", Hex);
    fields.Add("Chunk", Chunk);
    fields.Add("Position", Position);
    fields.Add("Scale", Scale);
    fields.Add("OffsetY", OffsetY);
    fields.Add("DynamicMesh", DynamicMesh);
    fields.Add("Shadow", Shadow);
    fields.Add("ShadowLength", ShadowLength);
    fields.Add("UV", UV);
    fields.Add("Show", Show);
    fields.Add("ShadowRotate", ShadowRotate);
    fields.Add("ShadowAlpha", ShadowAlpha);
    fields.Add("VegetationRotateX", VegetationRotateX);
    fields.Add("ColorValue", ColorValue);
}

void VegetationJsonData::Describe(Engine::Fields& fields) {
    fields.Add("data", data);
}
