#include "terrain/passes/overlay_pass.hpp"

#include "engine/render/graphics.hpp"

using namespace Engine;

namespace {

constexpr int kTextureSize = 2048;

using Step = CommandBuffer::Step;

// Whether two steps are sure to do the same, given unchanged meshes.
struct SameStep {
    bool operator()(const CommandBuffer::MatricesStep& a, const CommandBuffer::MatricesStep& b) const {
        return a.view == b.view && a.projection == b.projection;
    }
    bool operator()(const CommandBuffer::TargetStep& a, const CommandBuffer::TargetStep& b) const {
        return a.target == b.target;
    }
    bool operator()(const CommandBuffer::ClearStep& a, const CommandBuffer::ClearStep& b) const {
        return a.color == b.color && a.area == b.area;
    }
    bool operator()(const CommandBuffer::MeshStep& a, const CommandBuffer::MeshStep& b) const {
        return a.mesh == b.mesh && a.subMesh == b.subMesh && a.pass == b.pass && a.matrices == b.matrices &&
               a.properties == b.properties && a.material.GetShader() == b.material.GetShader() &&
               static_cast<const PropertyBlock&>(a.material) == static_cast<const PropertyBlock&>(b.material);
    }
    bool operator()(const auto&, const auto&) const { return false; }
};

bool AreSame(const std::vector<Step>& first, const std::vector<Step>& second) {
    return std::ranges::equal(first, second, [](const Step& a, const Step& b) { return std::visit(SameStep(), a, b); });
}

// A step that draws nothing.
bool IsSetUp(const Step& step) {
    return std::holds_alternative<CommandBuffer::MatricesStep>(step) ||
           std::holds_alternative<CommandBuffer::TargetStep>(step) ||
           std::holds_alternative<CommandBuffer::ClearStep>(step);
}

std::vector<uint64_t> MeshRevisions(const std::vector<Step>& steps) {
    std::vector<uint64_t> revisions;
    for (const Step& step : steps) {
        if (const auto* draw = std::get_if<CommandBuffer::MeshStep>(&step)) revisions.push_back(draw->mesh->Revision());
    }
    return revisions;
}

}  // namespace

void OverlayPass::InitProjectorList(ProjectorList overlays) {
    ReleaseProjectorList();
    overlays_ = std::move(overlays);
    for (const auto& overlay : overlays_) overlay->Initial();
}

void OverlayPass::InitProjectionRT(float resolution) {
    ReleaseProjectionRT();
    target_ = std::make_shared<RenderTarget>(IVec2(kTextureSize), TargetOptions{.resolution = resolution});
    materials_.SetGroundTexture("_ProjectTex", target_);
}

void OverlayPass::ReleaseProjection() {
    ReleaseProjectorList();
    ReleaseProjectionRT();
}

void OverlayPass::ReleaseProjectorList() {
    for (const auto& overlay : overlays_) overlay->Release();
    overlays_.clear();
}

void OverlayPass::ReleaseProjectionRT() {
    if (target_) materials_.SetGroundTexture("_ProjectTex", nullptr);
    target_.reset();
    drawn_.clear();
}

void OverlayPass::DrawProjection() {
    if (!target_) return;
    projection_.SetVerticalProject(cmd_);
    cmd_.SetTarget(target_);
    cmd_.ClearTarget(kBlack);
    for (const auto& overlay : overlays_) overlay->OnDraw(&cmd_);
    cmd_.SetTarget(nullptr);

    // A texture of nothing but black shows as the ground's default does, and costs its reading.
    const bool blank = std::ranges::all_of(cmd_.Steps(), IsSetUp);
    materials_.SetGroundTexture("_ProjectTex", blank ? nullptr : target_);
    std::vector<uint64_t> revisions = MeshRevisions(cmd_.Steps());
    if (blank) {
        drawn_.clear();
    } else if (Graphics::IsDrawing() && (revisions != drawnRevisions_ || !AreSame(cmd_.Steps(), drawn_))) {
        cmd_.Execute();
        drawn_ = cmd_.Steps();
        drawnRevisions_ = std::move(revisions);
    }
    cmd_.Clear();
}
