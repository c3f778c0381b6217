/*
 * Builds an orthographic view straight down on the window's centre and hands its matrix to the
 * materials that look things up by it.
 */
#include "terrain/passes/vertical_projection.hpp"

#include "engine/render/projection.hpp"

using namespace Engine;

namespace {

constexpr float kHalfWindow = 100;
// With the near plane at 0.3 and the far one at 200, heights from 9.7 above the centre to 190
// below are covered.
constexpr float kEyeHeight = 10;

}  // namespace

VerticalProjection::VerticalProjection(TerrainMaterials& materials)
    : materials_(materials),
      projection_(Orthographic(-kHalfWindow, kHalfWindow, -kHalfWindow, kHalfWindow, 0.3f, 200)) {}

void VerticalProjection::UpdateVerticalProject(Vec3 lookat) {
    view_ = ViewMatrix(lookat + kUp * kEyeHeight, LookRotation(-kUp, kForward));
    TerrainMaterials& all = materials_;
    for (Material* material : {&all.Terrain(), &all.Map(), &all.PaintOcean(), &all.SkyBottom(), &all.SkyHigh()}) {
        material->SetMatrix("_VerticalViewProj", projection_ * view_);
    }
}
