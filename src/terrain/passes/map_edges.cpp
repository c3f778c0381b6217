/*
 * Works out the matrices of the window and of the edge strip from the pivot, and makes or destroys
 * the screen object. CalcCenterTRS decides whether RenderBoundary has a strip to submit, so it
 * must run first.
 */
#include "terrain/passes/map_edges.hpp"

#include "engine/render/graphics.hpp"
#include "engine/scene/template.hpp"
#include "world/hex/chunk_utility.hpp"

using namespace Engine;

Mat4 BoundaryStrip::CalcCenterTRS(Vector2i pivot) {
    const Vec3 stripScale(200, 5, 1);
    const bool atNorthEnd = pivot.y <= -2, atSouthEnd = !atNorthEnd && pivot.y > mMaxChunkY;
    // With mMaxChunkY at 10, a pivot row of 12 is held at 10 and shows the southern strip, -2 is
    // held at -1 and shows the northern one, and -1 to 10 pass unchanged without a strip.
    const int row = atNorthEnd ? -1 : atSouthEnd ? mMaxChunkY : pivot.y;
    const Vec3 center = ChunkUtility::GetChunkPosition(pivot.x, row, kWorldChunkSize) + Vec3(75, 0, -75);
    matrix_.reset();
    if (atNorthEnd) matrix_ = Trs({center.x, 0.1f, 25}, FromEuler(90, 180, 0), stripScale);
    if (atSouthEnd) matrix_ = Trs({center.x, 0.1f, center.z - 62.5f}, FromEuler(90, 0, 0), stripScale);
    return Trs(center, {}, {1.25f, 5, 1.25f});
}

void BoundaryStrip::RenderBoundary() {
    if (matrix_) Graphics::Submit(mBoundaryMesh, {&*matrix_, 1}, DrawBoundary());
}

void StretchScreen::CreateStretchScreen() {
    // A repeated call replaces the instance instead of losing hold of the first.
    ReleaseStretchScreen();
    if (const auto original = AgentConfig::LoadResources<Template>("Terrain/Objects/ScreenStretch")) {
        instance_ = Instantiate(*original);
    }
}

void StretchScreen::ReleaseStretchScreen() {
    if (instance_) instance_->Destroy();
    instance_ = nullptr;
}
