/*
 * Records the overlays into one command buffer at each call, and executes it into the ground's
 * texture only when the steps or the revisions of their meshes differ from the last drawing. With
 * those steps it keeps the range that each overlay recorded and the projection used. From these
 * MayShow works out, at the first question after a drawing, which cells of a grid over the texture
 * the overlays may touch, and tests bounds against them. The estimate may be too large but must
 * not be too small, so where a reach cannot be worked out ReachAll is called instead.
 */
#include "terrain/passes/overlay_pass.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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
    // The mesh is compared by identity alone; a change of its contents shows in the revisions,
    // which DrawProjection compares as well.
    bool operator()(const CommandBuffer::MeshStep& a, const CommandBuffer::MeshStep& b) const {
        return a.mesh == b.mesh && a.subMesh == b.subMesh && a.pass == b.pass && a.matrices == b.matrices &&
               a.properties == b.properties && a.material.GetShader() == b.material.GetShader() &&
               static_cast<const PropertyBlock&>(a.material) == static_cast<const PropertyBlock&>(b.material);
    }
    // Takes pairs of different kinds and the kinds not listed above. Such steps count as changed,
    // so a recording that holds one is drawn at each call.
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

// Where the point lies across the texture, from 0 to 1.
Vec2 OnTexture(const Mat4& viewProj, Vec3 point) {
    // Clip space from -1 to 1 becomes 0 to 1, so its middle lands at 0.5. There is no division by
    // w, which is right only for a projection without perspective.
    return Vec2(viewProj * Vec4(point, 1)) * 0.5f + 0.5f;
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
    // Besides dropping the old target this empties drawn_, so the first steps with a draw in them
    // differ from it and fill the new target.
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
    reached_.reset();
    // Nothing is drawn, so the empty reach is already the right answer.
    reachKnown_ = true;
    meshReaches_.clear();
}

void OverlayPass::DrawProjection() {
    if (!target_) return;
    projection_.SetVerticalProject(cmd_);
    cmd_.SetTarget(target_);
    cmd_.ClearTarget(kBlack);
    recorded_.clear();
    for (const auto& overlay : overlays_) {
        // Marks the start of this overlay's steps; the end is one past its last. Reach needs the
        // range to know whose promise to stay on its meshes applies to a step.
        const size_t first = cmd_.Steps().size();
        overlay->OnDraw(&cmd_);
        recorded_.push_back({first, cmd_.Steps().size(), overlay->StaysOnItsMeshes()});
    }
    cmd_.SetTarget(nullptr);

    // A texture of nothing but black shows as the ground's default does, and costs its reading.
    const bool blank = std::ranges::all_of(cmd_.Steps(), IsSetUp);
    materials_.SetGroundTexture("_ProjectTex", blank ? nullptr : target_);
    std::vector<uint64_t> revisions = MeshRevisions(cmd_.Steps());
    if (blank) {
        // When an overlay draws again, its steps differ from this empty list and the texture is
        // filled anew.
        drawn_.clear();
        reached_.reset();
        reachKnown_ = true;
    } else if (Graphics::IsDrawing() && (revisions != drawnRevisions_ || !AreSame(cmd_.Steps(), drawn_))) {
        cmd_.Execute();
        // The steps, revisions, ranges and projection are kept as one set, since the reach is
        // worked out later and must match what the texture holds, not what a later call recorded.
        // They are copied before the buffer is cleared.
        drawn_ = cmd_.Steps();
        drawnRevisions_ = std::move(revisions);
        drawnRecorded_ = recorded_;
        drawnViewProj_ = projection_.ViewProj();
        // Worked out when the ground first asks, which it does only under a still view.
        reachKnown_ = false;
    }
    cmd_.Clear();
}

// Marks the cells that one overlay's steps can touch. The world cells of a mesh under one matrix
// are moved from meshReaches_ to `kept` when they are still valid, so an unmoved mesh only has to
// be projected again.
void OverlayPass::Reach(const Recorded& recorded, std::vector<MeshReach>& kept) {
    // The texture may have been drawn under a projection that has since moved on.
    const Mat4& viewProj = drawnViewProj_;
    // Two texels of the texture, in units.
    const Vec2 origin = OnTexture(viewProj, Vec3(0));
    const float perUnit = std::max(glm::length(OnTexture(viewProj, {1, 0, 0}) - origin),
                                   glm::length(OnTexture(viewProj, {0, 0, 1}) - origin));
    // Divides two texels by the texels per unit on the finer ground axis. If 200 units span 2048
    // texels, that is 2 / 10.24, or about 0.2 units.
    const float spare = 2 / (perUnit * float(glm::max(target_->StoredSize().x, target_->StoredSize().y)));
    const std::vector<Step>& steps = drawn_;
    for (size_t step = recorded.first; step < recorded.end; ++step) {
        if (IsSetUp(steps[step])) continue;
        const auto* draw = std::get_if<CommandBuffer::MeshStep>(&steps[step]);
        // Neither a step other than a mesh draw nor an overlay that may paint beside its meshes
        // can be bounded by triangles.
        if (!draw || !recorded.staysOnItsMeshes) return ReachAll();
        for (const Mat4& matrix : draw->matrices) {
            // The cells follow from all of these values, the spare included because it widens
            // them. A difference in one has them worked out again.
            const auto same = [&](const MeshReach& reach) {
                return reach.mesh == draw->mesh && reach.revision == draw->mesh->Revision() &&
                       reach.subMesh == draw->subMesh && reach.matrix == matrix && reach.spare == spare;
            };
            const auto known = std::ranges::find_if(meshReaches_, same);
            // The reference is good for this turn of the loop only, as the next emplace_back may
            // move the entries.
            MeshReach& reach = known != meshReaches_.end()
                                   ? kept.emplace_back(std::move(*known))
                                   : kept.emplace_back(MeshReach{draw->mesh, draw->mesh->Revision(), draw->subMesh,
                                                                 matrix, spare, WorldCells(*draw, matrix, spare)});
            // No list means that the reach is unknown; an empty list means that nothing is drawn.
            if (!reach.cells) return ReachAll();
            for (const IVec2 cell : *reach.cells) {
                const Vec2 a = OnTexture(viewProj, Vec3(cell.x, 0, cell.y) * kWorldCell);
                const Vec2 b = OnTexture(viewProj, Vec3(cell.x + 1, 0, cell.y + 1) * kWorldCell);
                // The projection may turn an axis round, so either corner can be the lower one.
                const Vec2 low = glm::min(a, b), high = glm::max(a, b);
                // Outside the texture it draws nothing.
                if (glm::any(glm::lessThan(high, Vec2(0))) || glm::any(glm::greaterThan(low, Vec2(1)))) continue;
                // The small step back keeps a cell that ends exactly on a border out of the next
                // column or row: with 16 cells, a high of 0.5 would give 7 rather than 8.
                const IVec2 from = Cell(low), to = Cell(high - 1e-5f);
                for (int row = from.y; row <= to.y; ++row) {
                    for (int column = from.x; column <= to.x; ++column) reached_.set(row * kCells + column);
                }
            }
        }
    }
}

// Lists the world cells under each triangle's bounding box, seen from above and widened by
// `spare`. A box can cover cells that its triangle misses, but leaves out none that it touches.
// Gives none when an index points past the positions or a box is not finite.
std::optional<std::vector<IVec2>> OverlayPass::WorldCells(const CommandBuffer::MeshStep& draw, const Mat4& matrix,
                                                          float spare) {
    const MeshData& data = draw.mesh->Data();
    std::vector<IVec2> cells;
    // A sub-mesh that the mesh lacks is not drawn.
    if (draw.subMesh < 0 || draw.subMesh >= int(data.subMeshes.size())) return cells;
    const std::vector<uint32_t>& indices = data.subMeshes[draw.subMesh];
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (size_t corner = first; corner < first + 3; ++corner) {
            if (indices[corner] >= data.positions.size()) return std::nullopt;
            const Vec3 point(matrix * Vec4(data.positions[indices[corner]], 1));
            low = glm::min(low, Vec2(point.x, point.z));
            high = glm::max(high, Vec2(point.x, point.z));
        }
        // An infinity or NaN in one of the four carries over into the sum, and turning it into a
        // cell number below would be undefined.
        if (!std::isfinite(low.x + low.y + high.x + high.y)) return std::nullopt;
        // Floor rounds down below zero as well: with cells of 10 units, -3 belongs to cell -1,
        // where a plain cast would give 0.
        const IVec2 from(glm::floor((low - spare) / kWorldCell)), to(glm::floor((high + spare) / kWorldCell));
        for (int z = from.y; z <= to.y; ++z) {
            for (int x = from.x; x <= to.x; ++x) cells.emplace_back(x, z);
        }
    }
    // Neighbouring triangles share cells, and unique drops only equal ones that stand side by
    // side.
    std::ranges::sort(cells, [](IVec2 a, IVec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    cells.erase(std::ranges::unique(cells).begin(), cells.end());
    return cells;
}

IVec2 OverlayPass::Cell(Vec2 uv) {
    // A value of exactly 1 would give kCells, one past the end, and points outside would give
    // worse; the clamp puts them in the border cells and keeps indices into reached_ in range.
    return IVec2(glm::clamp(glm::floor(uv * float(kCells)), Vec2(0), Vec2(kCells - 1)));
}

bool OverlayPass::MayShow(const Bounds& bounds) {
    if (!reachKnown_) {
        reached_.reset();
        std::vector<MeshReach> kept;
        for (const Recorded& steps : drawnRecorded_) Reach(steps, kept);
        // Replacing the old list drops the entries of meshes that were not drawn this time.
        meshReaches_ = std::move(kept);
        reachKnown_ = true;
    }
    if (reached_.none()) return false;
    const Mat4 viewProj = projection_.ViewProj();
    // Two opposite corners are enough to span the box while the view looks straight down along the
    // world's axes.
    const Vec2 a = OnTexture(viewProj, bounds.min), b = OnTexture(viewProj, bounds.max);
    // Reads beyond the texture's sides take the texels along them.
    const IVec2 from = Cell(glm::min(a, b)), to = Cell(glm::max(a, b));
    for (int row = from.y; row <= to.y; ++row) {
        for (int column = from.x; column <= to.x; ++column) {
            if (reached_.test(row * kCells + column)) return true;
        }
    }
    return false;
}
