/*
 * Names the fields of the terrain settings assets for reading, and packs a blend row's atlas
 * numbers into one value for grouping.
 */
#include "terrain/bake/repositories.hpp"

using Engine::Fields;

void TerrainBlendRepository::BlendData::Describe(Fields& fields) {
    fields.Add("Key", Key);
    fields.Add("Altas_Diffuse", Altas_Diffuse);
    fields.Add("Rect_Diffuse", Rect_Diffuse);
    fields.Add("Altas_Height", Altas_Height);
    fields.Add("Rect_Height", Rect_Height);
    fields.Add("Altas_Mixer", Altas_Mixer);
    fields.Add("Rect_Mixer", Rect_Mixer);
    fields.Add("Altas_Normal", Altas_Normal);
    fields.Add("Rect_Normal", Rect_Normal);
}

// One byte per atlas: 1, 2, 3 and -1 give 0x010203FF. The masks keep a -1 from flooding the bytes
// above it. Numbers from -1 to 254 stay distinct; those 256 apart would look the same and put
// hexes of different atlases into one group.
int TerrainBlendRepository::BlendData::GetAltasHashCode() const {
    return Altas_Diffuse << 24 | (Altas_Height & 0xFF) << 16 | (Altas_Mixer & 0xFF) << 8 | (Altas_Normal & 0xFF);
}

void TerrainTextureRepository::TexturePack::Describe(Fields& fields) {
    fields.Add("Altas", Altas);
    fields.Add("Rects", Rects);
}

void CommonTextureRepository::Describe(Fields& fields) {
    fields.Add("DefaultDiffuse", DefaultDiffuse);
    fields.Add("DefaultHeight", DefaultHeight);
    fields.Add("Sketch", Sketch);
    fields.Add("FowMask", FowMask);
    fields.Add("FowRamp", FowRamp);
    fields.Add("Noise", Noise);
    fields.Add("Outline", Outline);
}

void DecalTypeRepository::DecalType::Describe(Fields& fields) {
    fields.Add("ID", ID);
    fields.Add("Material", Material);
}
