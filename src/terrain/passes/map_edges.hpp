#pragma once

#include <memory>
#include <optional>

#include "engine/base/ref.hpp"
#include "terrain/terrain_materials.hpp"
#include "world/hex/hex_types.hpp"

namespace Engine {
class Mesh;
class SceneObject;
}  // namespace Engine

// Two ways to finish off the edge of the map. An island needs neither, so the frame does not call them.

// A strip along the north or south end of the map.
class BoundaryStrip {
public:
    // Gives the matrix of a window that stops at those ends, and places or hides the strip.
    Engine::Mat4 CalcCenterTRS(Vector2i pivot);
    void RenderBoundary();

    std::shared_ptr<Engine::Mesh> mBoundaryMesh;
    // The last row that the window may start at.
    int mMaxChunkY = 0;

private:
    LazyMaterial DrawBoundary{"DrawBoundary"};
    // None while it is hidden.
    std::optional<Engine::Mat4> matrix_;
};

// Owns one instance of "Terrain/Objects/ScreenStretch".
class StretchScreen {
public:
    ~StretchScreen() { ReleaseStretchScreen(); }

    void CreateStretchScreen();
    void ReleaseStretchScreen();

private:
    Engine::Ref<Engine::SceneObject> instance_;
};
