#pragma once

#include <string>

#include "engine/scene/component.hpp"

// Shows a level's map without the rest of the game, through the terrain renderer on its object.
class TestController final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

    std::string levelName = "world";
};
