#pragma once

#include <vector>

#include "engine/base/math.hpp"

namespace Engine {
class Fields;
}

// "Terrain/Vegetation/<level>": JSON with these names as keys. The texture of the same path holds the pictures.
struct VegetationJsonData {
    struct Vegetation {
        void Describe(Engine::Fields& fields);

        // Addresses, whose fractions are dropped.
        Engine::Vec2 Hex;
        Engine::Vec2 Chunk;
        // Of its foot.
        Engine::Vec3 Position;
        // The side of its card.
        float Scale = 0;
        // How far it is sunk into the ground.
        float OffsetY = 0;
        // Whether it sways.
        bool DynamicMesh = false;
        bool Shadow = false;
        float ShadowLength = 0;
        // Its picture: the bottom left corner, then the size.
        Engine::Vec4 UV;
        bool Show = false;
        float ShadowRotate = 0;
        float ShadowAlpha = 0.5f;
        float VegetationRotateX = 0;
        // Brightness.
        float ColorValue = 1;
    };

    void Describe(Engine::Fields& fields);

    std::vector<Vegetation> data;
};
