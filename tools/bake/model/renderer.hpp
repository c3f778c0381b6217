#pragma once

#include "bake/model/lighting.hpp"

namespace Bake::Model {

// Colours are multiplied by their alpha.
using Picture = Grid<Vec4>;

struct Camera {
    Vec3 target;
    // Where the camera looks: pitch 90 is straight down, yaw 0 is along +z.
    float pitch = 0, yaw = 0;
    // From the target; 0 gives a view without perspective.
    float distance = 0;
    // At the target.
    float pixelsPerUnit = 1;
    IVec2 size;
    // The pixel at which the target appears, from the top left.
    Vec2 center;

    // From the world to x right, y down and z away, with the target at the origin.
    Mat4 View() const;

    // Sets the size and centre so that the picture just holds the geometry and a margin in pixels.
    void Enclose(const Geometry& geometry, int margin);
    // Sets the scale and centre so that the geometry fills the picture but for a margin.
    void Fit(const Geometry& geometry, int margin);
};

struct RenderStyle {
    // Along each side of a pixel.
    int samples = 3;
    // In pixels.
    float outline = 1;
    // How far in front of another a shape must be to get a contour, in world units.
    float contourGap = 0.12f;
    int sunMapSize = 128;
    // How far shadows blur, in cells of their maps.
    float softness = 0.7f;
    // The sun keeps its place relative to the camera's yaw.
    Vec3 toSun = kToSun;
    bool rimLight = false;
    // What lies beyond the target fades into this colour, by half at `hazeDistance`; 0 for clear air.
    Vec3 haze;
    float hazeDistance = 0;
};

struct Rendering {
    // The whole model. Only where team cloth fills a pixel does it show here, as grey.
    Picture body;
    // The team cloth alone, to be tinted and drawn over the body.
    Picture team;
};

Rendering Render(const Geometry& geometry, const Sky& sky, const Camera& camera, const RenderStyle& style);

// Like Camera::Enclose, for the model's shadow.
void EncloseShadow(Camera& camera, const Geometry& geometry, int margin);

// The soft shadow that a model throws on the ground, as a camera without perspective sees it; `blur` is in pixels.
Picture RenderGroundShadow(const Geometry& geometry, const Camera& camera, int blur);

// Puts `over` on top of `under`, which is as large.
void DrawOver(Picture& under, const Picture& over);

}  // namespace Bake::Model
