#pragma once

#include <string>

#include "world/hex/hex_types.hpp"

// A layer of things that stand on the ground and are streamed with the chunk window. See map_content.hpp.
class IChunker {
public:
    virtual ~IChunker() = default;

    // Once, with the level's name.
    virtual void Initial(const std::string& name) = 0;
    virtual void Release() = 0;
    // Every frame in which the terrain is shown, after the visible quadrants are known.
    virtual void Update() = 0;
    // The chunk has had its first paint.
    virtual void Enter(const Vector2i& chunk) = 0;
    // The chunk has left the window, or the window is being reset.
    virtual void Leave(const Vector2i& chunk) = 0;
};
