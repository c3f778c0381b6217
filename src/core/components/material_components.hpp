#pragma once

#include <memory>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

// A second after it starts, gives one material to the renderers below it that use the same shader, and removes itself.
class AutoShareMaterial final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    Engine::Routine ShareLater();

    std::shared_ptr<Engine::Material> shareMaterial;
    std::vector<Engine::Ref<Engine::Renderer>> renders;
};

// Gives the renderers below it their own hues for a texture's three channels, leaving the materials as they are.
class DifferentTexShader final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    Engine::Color _RChannelHue;
    Engine::Color _GChannelHue;
    Engine::Color _BChannelHue;
};
