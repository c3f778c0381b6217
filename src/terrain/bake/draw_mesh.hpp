#pragma once

#include <memory>

namespace Engine {
class Mesh;
class Texture;
}  // namespace Engine

// Things to draw with that all users share. Each is built at the first request and freed with its last holder; a
// holder gives it back by passing its own field, which is cleared.

// The unit quad: corners at ±0.5 in the x-y plane, texture coordinates from 0 to 1.
class DrawMesh {
public:
    static std::shared_ptr<Engine::Mesh> Mesh();
    static void ReleaseDrawMesh(std::shared_ptr<Engine::Mesh>& field) { field.reset(); }

private:
    static std::shared_ptr<Engine::Mesh> CreateDrawMesh();
};

// A flat hexagon of size 1 on the ground.
class DrawHex {
public:
    static std::shared_ptr<Engine::Mesh> Hex();
    static void ReleaseDrawHex(std::shared_ptr<Engine::Mesh>& field) { field.reset(); }

private:
    static std::shared_ptr<Engine::Mesh> CreateDrawHex();
};

// A fully transparent texture.
class DrawTexture {
public:
    static std::shared_ptr<Engine::Texture> Clear();
    static void ReleaseDrawMesh(std::shared_ptr<Engine::Texture>& field) { field.reset(); }

private:
    static std::shared_ptr<Engine::Texture> CreateDrawTexture();
};
