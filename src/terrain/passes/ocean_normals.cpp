/*
 * Records one command buffer per texture, which paints a single quad into it, and leaves running
 * it to the update methods. Recording happens when the targets are made and at each new window
 * position; after a release the drawers without a target are passed over.
 */
#include "terrain/passes/ocean_normals.hpp"

using namespace Engine;

namespace {

constexpr float kWindowSize = 200;
constexpr float kWavePeriods = 3.125f;

}  // namespace

void OceanNormals::InitPaintOceanDrawer(int size) {
    for (Drawer& drawer : drawers_) {
        drawer.target = std::make_shared<RenderTarget>(IVec2(size), TargetOptions{.wrap = Wrap::Repeat});
        Record(drawer);
    }
}

void OceanNormals::ReleasePaintOceanDrawer() {
    for (Drawer& drawer : drawers_) {
        drawer.cmd.Clear();
        drawer.target.reset();
    }
}

void OceanNormals::UpdateOceanPosition(Vec3 center) {
    // The window's low corner comes first: a centre of x = 100, z = 60 gives 0 and -40.
    const Vec4 position(center.x - kWindowSize / 2, center.z - kWindowSize / 2, kWindowSize, kWavePeriods);
    for (Drawer& drawer : drawers_) {
        if (!drawer.target) continue;
        drawer.material().SetVector("_Position", position);
        Record(drawer);
    }
}

// A buffer keeps the material's values as they were, so it is recorded again when they change.
void OceanNormals::Record(Drawer& drawer) const {
    drawer.cmd.Clear();
    drawer.cmd.SetViewProjection(Mat4(1), Mat4(1));
    drawer.cmd.SetTarget(drawer.target);
    drawer.cmd.ClearTarget(kBlack);
    // With identity matrices the corners are already in clip space, which is 2 units wide, hence
    // the scale.
    drawer.cmd.DrawMesh(quad_, Trs({}, {}, Vec3(2)), drawer.material());
}
