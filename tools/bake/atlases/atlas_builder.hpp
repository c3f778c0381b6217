#pragma once

#include <string>
#include <vector>

#include "bake/job.hpp"
#include "engine/render/sprite.hpp"

namespace Bake {

// Packs pictures into one texture.
class AtlasBuilder {
public:
    // The layout's rectangle is filled in by Write.
    void Add(Engine::Image picture, Engine::SpriteLayout layout);

    // Makes "path.png", "path.sampling" and "path.atlas". Throws when the pictures do not fit a texture.
    void Write(JobContext& job, const std::string& path, const Engine::TextureOptions& options);

private:
    Engine::IVec2 Arrange();

    std::vector<Engine::Image> pictures_;
    std::vector<Engine::SpriteLayout> layouts_;
};

}  // namespace Bake
