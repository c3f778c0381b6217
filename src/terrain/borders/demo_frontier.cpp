/*
 * Keeps a table of finished borders and draws them all in OnDraw. AddFrontier has FrontierMaker
 * trace the hexes into outlines and LineMaker turn each outline into a mesh, then stores the
 * meshes with a material of their own under a new key. Initial must run first, as it creates the
 * tracer.
 */
#include "terrain/borders/demo_frontier.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/render/command_buffer.hpp"
#include "terrain/borders/border_material.hpp"
#include "terrain/borders/line_maker.hpp"

namespace {

Engine::Ref<DemoFrontier> liveDrawer;

}  // namespace

DemoFrontier* DemoFrontier::Instance() {
    return liveDrawer;
}

void DemoFrontier::Initial() {
    mNextKey = 1;
    mFrontierTable.clear();
    mFrontierMaker.emplace();
    liveDrawer = this;
}

void DemoFrontier::Release() {
    // Only the live drawer clears the pointer, so releasing an older one leaves its successor in
    // place.
    if (liveDrawer == this) liveDrawer = nullptr;
    mFrontierTable.clear();
}

void DemoFrontier::OnDraw(Engine::CommandBuffer* cmd) {
    if (!cmd) return;
    for (const auto& [key, border] : mFrontierTable) {
        // The identity matrix is enough because the meshes are built from world positions.
        for (const auto& mesh : border.FrontierMesh) cmd->DrawMesh(mesh, Engine::Mat4(1), *border.FrontierMaterial);
    }
}

int DemoFrontier::AddFrontier(const std::vector<Vector2i>& hexes, Engine::Color inSide, Engine::Color outSide) {
    DemoFrontierData border;
    if (!BuildRibbons(hexes, border)) {
        Engine::Log::Error("產生領地線發生錯誤");
        return 0;
    }
    border.FrontierMaterial = BorderMaterial::Copy(BorderMaterial::kInside, inSide, outSide);
    // The mask is read now, so a later ArtSupport leaves this border as it is.
    border.FrontierMaterial->SetTexture("_MainTex", mArtMaskTex);
    mFrontierTable.emplace(mNextKey, std::move(border));
    return mNextKey++;
}

// Stops at the first outline that gives no mesh. AddFrontier then drops the whole border, and no
// key is used up.
bool DemoFrontier::BuildRibbons(const std::vector<Vector2i>& hexes, DemoFrontierData& border) const {
    std::vector<FrontierMaker::Outline> outlines;
    return mFrontierMaker && mFrontierMaker->Generate(hexes, outlines) &&
           std::ranges::all_of(outlines, [&](const FrontierMaker::Outline& outline) {
               return LineMaker::Generate(outline, border.FrontierMesh.emplace_back());
           });
}
