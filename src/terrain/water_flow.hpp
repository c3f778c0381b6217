#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class Material;
}

// Scrolls the textures of its object's renderer.
class WaterFlow final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

    // In textures a second.
    Engine::Vec2 direction;
    // Whether "_BumpMap" moves along with "_MainTex".
    bool Bumpmap = true;

private:
    Engine::Vec2 offset_;
    std::vector<std::shared_ptr<Engine::Material>> materials_;
};
