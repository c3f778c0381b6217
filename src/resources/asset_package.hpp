#pragma once

#include <memory>

#include "engine/scene/component.hpp"

namespace Engine {
class Sprite;
}

// Lets a template carry one sprite, so that the sprite can be loaded by the template's path.
class AssetPackage final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    std::shared_ptr<Engine::Sprite> Resource;
};
