#pragma once

#include "engine/io/fields.hpp"

// The terrain renderer's texture sizes, in texels.
struct WorldAgentSetting final : Engine::SettingsAsset<WorldAgentSetting> {
    static constexpr int SHADER_LOD_HIGH = 200;
    static constexpr int SHADER_LOD_MID = 100;
    static constexpr int SHADER_LOD_LOW = 50;

    void Describe(Engine::Fields& fields);

    int ShaderLOD = SHADER_LOD_HIGH;
    // Of the colour and height atlases, which hold the whole chunk window.
    int WorldTexSize = 2048;
    int AreaTexSize = 2048;
    int SkectchTexSize = 2048;
    int OceanTexSize = 512;
    int ProjectionTexSize = 512;
    // Of one chunk while it is baked.
    int ChunkTexSize = 512;
    bool UseHeightMap = false;
    int ChunkHeightSize = 128;
    bool UseShadow = false;
    bool UseStrethScreen = false;
    // Below 1, the overlay and shadow textures store fewer pixels than their fixed sizes say.
    float TargetResolution = 1;
};
