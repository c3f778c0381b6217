#pragma once

namespace Engine {
class CommandBuffer;
}

// Something painted onto the ground, such as a border. See map_content.hpp.
//
// Overlays are drawn from straight above into one texture, whose colour is added to the ground and whose alpha is how
// much of the ground still shows. So their shaders blend as "Terrain/Shaders/Overlay" does, which suits any textured,
// tinted mesh. The texture is drawn again only when what was recorded has changed: overlays cannot animate by the
// clock.
class IProjector {
public:
    virtual ~IProjector() = default;

    virtual void Initial() = 0;
    virtual void Release() = 0;
    // Every frame in which the terrain is shown. Records draws in world space; the target and the view are set.
    virtual void OnDraw(Engine::CommandBuffer* cmd) = 0;
    // Whether every draw that it records stays on the triangles of its mesh where its matrices put them, so that the
    // ground away from them can be drawn without reading the overlays. One whose shader places the geometry says no.
    virtual bool StaysOnItsMeshes() const { return false; }
};
