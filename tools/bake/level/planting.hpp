#pragma once

#include <vector>

#include "bake/level/landscape.hpp"
#include "bake/terrain/ground.hpp"
#include "engine/render/sprite.hpp"

namespace Bake::Level {

struct Plant {
    Vector2i hex;
    Engine::Vec3 position;
    // Its cell of the plant sheet.
    const Engine::SpriteLayout* picture = nullptr;
    // The side of its card in world units.
    float size = 0;
    float brightness = 1;
};

// By the legend's rules, clear of water, castles and models. Throws DataError for a plant that is not among `pictures`.
std::vector<Plant> GrowPlants(const Landscape& land, const Ground& ground, const Legend& legend,
                              const std::vector<Engine::SpriteLayout>& pictures);

}  // namespace Bake::Level
