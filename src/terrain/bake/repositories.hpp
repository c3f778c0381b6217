#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/fields.hpp"
#include "engine/render/texture.hpp"

// The settings assets that the chunk baker draws from. The content's baker makes the atlases and the blend table.

// "Terrain/TerrainBlendTable": how each kind of hex looks.
struct TerrainBlendRepository final : Engine::SettingsAsset<TerrainBlendRepository> {
    // For each layer, a pack of that layer's repository and a rectangle of that pack; -1 is none.
    struct BlendData {
        void Describe(Engine::Fields& fields);
        // The same for rows that use the same atlases.
        int GetAltasHashCode() const;

        // The Blend of the hexes that it is for: terrain id * 8 + variant.
        int Key = 0;
        int Altas_Diffuse = 0, Rect_Diffuse = 0;
        int Altas_Height = 0, Rect_Height = 0;
        int Altas_Mixer = 0, Rect_Mixer = 0;
        int Altas_Normal = 0, Rect_Normal = 0;
    };

    void Describe(Engine::Fields& fields) { fields.Add("Datas", Datas); }

    std::vector<BlendData> Datas;
};

// "Terrain/diffuse", "Terrain/normal", "Terrain/height" and "Terrain/mixer".
struct TerrainTextureRepository final : Engine::SettingsAsset<TerrainTextureRepository> {
    struct TexturePack {
        void Describe(Engine::Fields& fields);

        std::shared_ptr<Engine::Texture> Altas;
        // In texture coordinates: the lower left corner, then the size.
        std::vector<Engine::Vec4> Rects;
    };

    void Describe(Engine::Fields& fields) { fields.Add("Packs", Packs); }

    std::vector<TexturePack> Packs;
};

// "Terrain/CommonTex".
struct CommonTextureRepository final : Engine::SettingsAsset<CommonTextureRepository> {
    void Describe(Engine::Fields& fields);

    // What shows where no hex is drawn.
    std::shared_ptr<Engine::Texture> DefaultDiffuse;
    std::shared_ptr<Engine::Texture> DefaultHeight;
    std::shared_ptr<Engine::Texture> Sketch;
    // One stamp of explored ground.
    std::shared_ptr<Engine::Texture> FowMask;
    std::shared_ptr<Engine::Texture> FowRamp;
    std::shared_ptr<Engine::Texture> Noise;
    std::shared_ptr<Engine::Texture> Outline;
};

struct DecalTypeRepository final : Engine::SettingsAsset<DecalTypeRepository> {
    struct DecalType {
        void Describe(Engine::Fields& fields);

        int ID = 0;
        // Its name under "Terrain/Shaders/".
        std::string Material;
    };

    void Describe(Engine::Fields& fields) { fields.Add("decal_types", decal_types); }

    std::vector<DecalType> decal_types;
};
