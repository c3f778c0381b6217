/*
 * Lists the settings for the engine's field visitor, each under a key spelled exactly like its
 * member, so renaming a key here cuts it off from data that was stored under the old one.
 */
#include "terrain/world_agent_setting.hpp"

void WorldAgentSetting::Describe(Engine::Fields& fields) {
    fields.Add("ShaderLOD", ShaderLOD);
    fields.Add("WorldTexSize", WorldTexSize);
    fields.Add("AreaTexSize", AreaTexSize);
    fields.Add("SkectchTexSize", SkectchTexSize);
    fields.Add("OceanTexSize", OceanTexSize);
    fields.Add("ProjectionTexSize", ProjectionTexSize);
    fields.Add("ChunkTexSize", ChunkTexSize);
    fields.Add("UseHeightMap", UseHeightMap);
    fields.Add("ChunkHeightSize", ChunkHeightSize);
    fields.Add("UseShadow", UseShadow);
    fields.Add("UseStrethScreen", UseStrethScreen);
    fields.Add("TargetResolution", TargetResolution);
}
