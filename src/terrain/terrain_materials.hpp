#pragma once

#include <memory>
#include <string_view>

#include "engine/render/material.hpp"
#include "terrain/agent_config.hpp"

// An own copy of a material under "Terrain/Shaders/", made at its first use.
class LazyMaterial {
public:
    explicit LazyMaterial(const char* name) : name_(name) {}

    Engine::Material& operator()() {
        if (!copy_) copy_ = AgentConfig::CopyMaterial(name_);
        return *copy_;
    }

private:
    std::string_view name_;
    std::shared_ptr<Engine::Material> copy_;
};

// The materials that several stages of the terrain renderer set inputs on.
struct TerrainMaterials {
    LazyMaterial Terrain{"WorldPlane"};
    // Also draws the land along the shores, so it gets whatever Terrain gets.
    LazyMaterial PaintOcean{"PaintOceanShader"};
    LazyMaterial SkyBottom{"SkyBottom"};
    LazyMaterial SkyHigh{"SkyHigh"};
    LazyMaterial Map{"MapPlane"};
    LazyMaterial MapBackGround{"InfiniteMap"};

    void SetGroundTexture(Engine::PropertyId id, const std::shared_ptr<Engine::Texture>& texture) {
        Terrain().SetTexture(id, texture);
        PaintOcean().SetTexture(id, texture);
    }
};
