#pragma once

#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/io/resources.hpp"
#include "terrain/chunker.hpp"

// "Terrain/RiverDecal/<level>": squares that are cut into the ground's height, with a texture of the same path. In
// JSON: {"data": [{"Position": {"x", "y", "z"}, "Scale", "Rotate", "UV": {"x", "y", "z", "w"}}]}.
struct RiverDecalJsonData {
    struct River {
        Engine::Vec3 Position;
        // The side of the square, in world units.
        float Scale = 0;
        // In degrees, anticlockwise seen from above.
        float Rotate = 0;
        // Its part of the texture: the lower left corner, then the size.
        Engine::Vec4 UV;
    };

    static std::string PathOf(const std::string& levelName) { return "Terrain/RiverDecal/" + levelName; }

    // Throws DataError.
    static RiverDecalJsonData Decode(const Engine::ResourceFile& file);
    std::string Encode() const;

    std::vector<River> data;
};

// Rivers are baked into the ground, so as a chunk layer they have nothing to do.
class RiverDecalInChunk final : public IChunker {
public:
    void Initial(const std::string&) override {}
    void Release() override {}
    void Update() override {}
    void Enter(const Vector2i&) override {}
    void Leave(const Vector2i&) override {}
};
