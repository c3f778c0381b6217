#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/delegate.hpp"
#include "engine/render/property_block.hpp"
#include "engine/render/shader.hpp"

namespace Engine {

class Camera;
class Material;
class Mesh;
class Painter;

// Registers Camera, Light, SceneEnvironment and the renderers, and hangs the cameras on the frame's drawing pass.
void RegisterRenderComponents();

// The drawing pass of a frame: every camera, then the overlays.
namespace Graphics {

// While this is off, or no display is open, the cameras still raise PreCull, cull and keep the visible flags, but
// neither they nor the overlays draw.
void SetDrawing(bool drawing);
bool IsDrawing();

// Has every camera that sees `layer` draw the mesh once for each matrix, in this frame only, with one pass of the
// material's shader or all. The material's values and the block are taken as they are now. Submissions are not culled,
// and those of one queue keep their order.
void Submit(std::shared_ptr<const Mesh> mesh, std::span<const Mat4> matrices, const Material& material,
            const PropertyBlock& properties = {}, int subMesh = 0, int layer = 0, int pass = kAllPasses);

// Culls and draws for one camera now; see Camera::Render.
void RenderCamera(Camera& camera);

enum class OverlayLayer { Interface, Developer };

// Raised after the cameras in every frame that is drawn, the interface first. The painter's view is the whole screen,
// flat, in pixels from the bottom left; z is ignored.
Event<Painter&>& Overlay(OverlayLayer layer);

struct Statistics {
    // Since the program started.
    int64_t drawCalls = 0;
    int64_t triangles = 0;
    // The times that drawing was handed to the driver before the end of a frame, so that it could shade the work
    // so far while the rest is drawn.
    int64_t handOvers = 0;
    // Of the latest frame, counted even when it is not drawn.
    int submissions = 0;
};
Statistics& Stats();

}  // namespace Graphics
}  // namespace Engine
