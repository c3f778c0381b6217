#include "engine/render/camera_pass.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {
namespace {

// How many runs back a sprite looks for one of its look. More would cost time for ever rarer gains.
constexpr size_t kRunsLookedAt = 24;

// How far beyond the view a sprite has its picture decoded ahead of its first draw, in world units: while the view
// moves across the map at a brisk pace, about half a second before it shows, time enough to decode a page of figures.
constexpr float kNearMargin = 25;

// The frustum with its sides and far end moved out by `margin`.
Frustum Widened(Frustum frustum, float margin) {
    constexpr size_t kNear = 4;
    for (size_t side = 0; side < frustum.planes.size(); ++side) {
        if (side != kNear) frustum.planes[side].distance += margin;
    }
    return frustum;
}

// So that the frame that first shows a picture need not decode it.
void DecodeAheadIfNear(const Renderer& renderer, const Frustum& near) {
    const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer);
    const Texture* picture = sprite && sprite->GetSprite() ? sprite->GetSprite()->GetTexture().get() : nullptr;
    if (!picture || !picture->AwaitsDecoding() || renderer.Overlay()) return;
    const std::optional<Bounds> bounds = renderer.WorldBounds();
    if (bounds && near.Intersects(*bounds)) picture->DecodeAhead();
}

// From the lowest to the highest corner, in the view's clip space.
struct Area {
    Vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};

    static Area Everywhere() {
        return {Vec2(std::numeric_limits<float>::lowest()), Vec2(std::numeric_limits<float>::max())};
    }

    bool Overlaps(const Area& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    void Add(const Area& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
};

// The cells of a coarse grid over the view that an area touches, as a range of rows and a mask of columns. Areas that
// overlap share a point, and so a cell: areas whose cells are apart cannot overlap.
struct Cells {
    static constexpr int kSide = 32;
    int firstRow, lastRow;
    uint32_t columns;

    explicit Cells(const Area& area) {
        const auto cell = [](float at) {
            // From -1 to 1 across the view; what lies beyond falls into the edge cells, and not-a-number into the
            // first.
            const float place = (at + 1) * (kSide / 2);
            return place >= kSide - 1 ? kSide - 1 : place > 0 ? static_cast<int>(place) : 0;
        };
        firstRow = cell(area.min.y);
        lastRow = cell(area.max.y);
        const int first = cell(area.min.x), last = cell(area.max.x);
        columns = static_cast<uint32_t>((uint64_t{2} << last) - (uint64_t{1} << first));
    }
};

// Where the points are seen; everywhere when one of them lies behind the eye.
template <size_t N>
Area SeenArea(const std::array<Vec3, N>& points, const Mat4& viewProjection) {
    Area area;
    for (const Vec3& point : points) {
        const Vec4 clip = viewProjection * Vec4(point, 1);
        if (!(clip.w > 1e-4f)) return Area::Everywhere();
        const Vec2 flat = Vec2(clip) / clip.w;
        area.min = glm::min(area.min, flat);
        area.max = glm::max(area.max, flat);
    }
    return area;
}

// What the opaque queue may need: any slot that can be drawn with it. Whether it is drawn is decided later, item by
// item.
bool MayDrawOpaque(const Renderer& renderer) {
    return std::ranges::any_of(renderer.SharedMaterials(), [](const std::shared_ptr<Material>& material) {
        return material && material->Queue() <= RenderQueue::kLastOpaque;
    });
}

}  // namespace

// Every item has a key of its own, so that the order does not hang on the order in which they were found.
bool CameraPass::DrawnBefore(const Item& one, const Item& other) {
    const auto key = [](const Item& item) {
        return std::tie(item.queue, item.sortingLayer, item.sortingOrder, item.depth, item.sequence, item.slot);
    };
    return key(one) < key(other);
}

CameraPass::CameraPass(const Camera& camera, std::span<const Submission> submissions)
    : CameraPass(camera, submissions, Culling::Whole) {}

CameraPass::CameraPass(const Camera& camera, std::span<const Submission> submissions, Culling culling)
    : camera_(camera),
      submissions_(submissions),
      frustum_(camera.GetFrustum()),
      near_(Widened(frustum_, kNearMargin)),
      eye_(Plane::Through(camera.Object().Position(), camera.Object().Forward())) {
    // Only the renderers of the layers in the mask are read. The order in which they are found does not matter: the
    // drawing order breaks ties by the renderers' places in Renderer::Active().
    for (uint32_t layers = camera.CullingMask().bits; layers != 0; layers &= layers - 1) {
        for (Renderer* renderer : Renderer::OnLayer(std::countr_zero(layers))) {
            if (culling == Culling::OpaqueFirst && !MayDrawOpaque(*renderer)) {
                later_.push_back(renderer);
            } else {
                Cull(*renderer);
            }
        }
    }
}

void CameraPass::CullAndDraw(const Camera& camera, std::span<const Submission> submissions, Painter& painter) {
    CameraPass(camera, submissions, Culling::OpaqueFirst).Draw(painter);
}

void CameraPass::Cull(Renderer& renderer) {
    const std::optional<float> distance = SeenOnLayer(renderer, frustum_, eye_);
    if (!distance) return DecodeAheadIfNear(renderer, near_);
    renderer.MarkVisible();
    visible_.emplace_back(&renderer, *distance);
}

void CameraPass::CullTheRest() {
    const size_t culled = visible_.size();
    for (Renderer* renderer : std::exchange(later_, {})) Cull(*renderer);
    // Most of a battle's items are see-through: room for them at once, rather than a copy for every doubling.
    items_.reserve(items_.size() + (visible_.size() - culled));
    for (size_t at = culled; at < visible_.size(); ++at) AddSlots(*visible_[at].first, visible_[at].second);
}

bool CameraPass::MatchesReplacement(const Material& material) const {
    const std::string& tag = camera_.ReplacementTag();
    if (!camera_.ReplacementShader() || tag.empty()) return true;
    const std::string_view own = material.GetShader()->Tag(tag);
    return !own.empty() && std::ranges::count(Split(camera_.ReplacementShader()->Tag(tag), ' '), own) > 0;
}

void CameraPass::Add(const Material& material, float distance, const Renderer* renderer, int slot,
                     const Submission* submission) {
    if (!material.GetShader() || !MatchesReplacement(material)) return;
    const int queue = material.Queue();
    const bool transparent = queue > RenderQueue::kLastOpaque;
    const bool sorted = transparent && renderer;
    // Submissions follow every renderer, in the order in which they came.
    const size_t sequence =
        renderer ? renderer->ActiveOrder() : Renderer::Active().size() + (submission - submissions_.data());
    items_.push_back({.queue = queue,
                      .sortingLayer = static_cast<int>(sorted ? renderer->GetSortingLayer() : SortingLayer::Default),
                      .sortingOrder = sorted ? renderer->SortingOrder() : 0,
                      .depth = transparent ? -distance : distance,
                      .sequence = static_cast<int>(sequence),
                      .slot = slot,
                      .material = &material,
                      .renderer = renderer,
                      .submission = submission});
}

void CameraPass::AddSlots(const Renderer& renderer, float distance) {
    const auto& materials = renderer.SharedMaterials();
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        if (materials[slot]) Add(*materials[slot], distance, &renderer, static_cast<int>(slot), nullptr);
    }
}

size_t CameraPass::CollectItems() {
    items_.clear();
    items_.reserve(visible_.size() + submissions_.size());
    for (const auto& [renderer, distance] : visible_) AddSlots(*renderer, distance);
    // Submissions are mostly the ground, so they count as lying behind everything else.
    for (const Submission& submission : submissions_) {
        if (!camera_.CullingMask().Contains(submission.layer)) continue;
        Add(submission.draw.material, std::numeric_limits<float>::max(), nullptr, 0, &submission);
    }
    const auto seeThrough = std::partition(items_.begin(), items_.end(),
                                           [](const Item& item) { return item.queue <= RenderQueue::kLastOpaque; });
    std::sort(items_.begin(), seeThrough, DrawnBefore);
    return seeThrough - items_.begin();
}

void CameraPass::OrderSeeThrough(size_t first) {
    const auto from = items_.begin() + static_cast<ptrdiff_t>(first);
    std::sort(from, items_.end(), DrawnBefore);
    GatherSprites(from);
}

// A run of sprites of one look, with where each of them is seen. Runs are kept from frame to frame, so that their
// lists keep the room that they took.
struct CameraPass::Run {
    // How many areas of a run share one outer area: a sprite that misses it misses all of them.
    static constexpr size_t kChunk = 16;

    const SpriteRenderer* look = nullptr;
    const Material* material = nullptr;
    // Of the look, read once.
    const Texture* texture = nullptr;
    const PropertyBlock* properties = nullptr;
    Area area;
    // The columns of the cells that its areas touch, for each row of the grid.
    std::array<uint32_t, Cells::kSide> occupied{};
    std::vector<Item> items;
    std::vector<Area> areas;
    std::vector<Area> chunks;

    void Start(const SpriteRenderer* sprite, const Material* of) {
        look = sprite;
        material = of;
        texture = sprite ? sprite->GetSprite()->GetTexture().get() : nullptr;
        properties = sprite ? &sprite->Properties() : nullptr;
        area = {};
        occupied = {};
        items.clear();
        areas.clear();
        chunks.clear();
    }

    void Append(const Item& item, const Area& seen, const Cells& cells) {
        for (int row = cells.firstRow; row <= cells.lastRow; ++row) occupied[row] |= cells.columns;
        if (areas.size() % kChunk == 0) chunks.emplace_back();
        chunks.back().Add(seen);
        area.Add(seen);
        items.push_back(item);
        areas.push_back(seen);
    }

    bool Covers(const Area& seen, const Cells& cells) const {
        if (!area.Overlaps(seen)) return false;
        bool shared = false;
        for (int row = cells.firstRow; row <= cells.lastRow && !shared; ++row)
            shared = (occupied[row] & cells.columns) != 0;
        if (!shared) return false;
        // Neighbours in the drawing order mostly stand near each other on the screen, so the latest areas come first.
        for (size_t chunk = chunks.size(); chunk-- > 0;) {
            if (!chunks[chunk].Overlaps(seen)) continue;
            const size_t end = std::min(areas.size(), (chunk + 1) * kChunk);
            for (size_t at = end; at-- > chunk * kChunk;) {
                if (areas[at].Overlaps(seen)) return true;
            }
        }
        return false;
    }
};

// Things that cover none of each other's pixels look the same in either order. A sprite draws nothing outside its
// bounds, so it may move ahead of other sprites that it does not overlap, to the end of the latest run of its look;
// it never moves past anything else. The order of the opaque things is left alone.
void CameraPass::GatherSprites(std::vector<Item>::iterator first) {
    static std::vector<Run> runs;
    size_t used = 0;
    const auto startRun = [&](const SpriteRenderer* look, const Material* material) -> Run& {
        if (used == runs.size()) runs.emplace_back();
        Run& run = runs[used++];
        run.Start(look, material);
        return run;
    };
    const auto sameLook = [](const Run& run, const Item& item, const Texture* texture, const SpriteRenderer& sprite) {
        return run.look && run.material == item.material && run.texture == texture &&
               *run.properties == sprite.Properties();
    };
    const Mat4 viewProjection = camera_.Projection() * camera_.View();
    for (auto item = first; item != items_.end(); ++item) {
        const auto* sprite = dynamic_cast<const SpriteRenderer*>(item->renderer);
        if (!sprite || !sprite->GetSprite()) {
            static const Area everywhere = Area::Everywhere();
            startRun(nullptr, nullptr).Append(*item, everywhere, Cells(everywhere));
            continue;
        }
        // The picture's own corners: its box would be wider wherever it is turned.
        const Area area = SeenArea(sprite->WorldCorners(), viewProjection);
        const Cells cells(area);
        const Texture* texture = sprite->GetSprite()->GetTexture().get();
        Run* joined = nullptr;
        for (size_t back = 0; back < std::min(used, kRunsLookedAt); ++back) {
            Run& run = runs[used - 1 - back];
            if (sameLook(run, *item, texture, *sprite)) joined = &run;
            if (!run.look || run.Covers(area, cells)) break;
        }
        if (!joined) joined = &startRun(sprite, item->material);
        joined->Append(*item, area, cells);
    }
    for (size_t run = 0; run < used; ++run) {
        first = std::ranges::copy(runs[run].items, first).out;
        runs[run].look = nullptr;
        runs[run].material = nullptr;
    }
}

void CameraPass::Clear(Painter& painter, bool withSkybox) const {
    const ClearMode mode = camera_.GetClearMode();
    const bool withColor = mode == ClearMode::Color || (mode == ClearMode::Skybox && !withSkybox);
    painter.Clear(withColor ? std::optional(camera_.Background()) : std::nullopt, mode != ClearMode::Nothing);
}

void CameraPass::DrawItem(Painter& painter, const Item& item) const {
    std::optional<Material> replaced;
    if (camera_.ReplacementShader())
        static_cast<PropertyBlock&>(replaced.emplace(camera_.ReplacementShader())) = *item.material;
    const Material& material = replaced ? *replaced : *item.material;
    if (item.renderer) return item.renderer->Draw(painter, item.slot, material, kAllPasses);
    const CommandBuffer::MeshStep& draw = item.submission->draw;
    painter.DrawMesh(*draw.mesh, draw.subMesh, material, draw.matrices, draw.properties, draw.pass);
}

void CameraPass::Draw(Painter& painter) {
    const auto seeThrough = CollectItems();
    const ScopedView restore(painter);
    painter.SetView({.target = camera_.Target(),
                     .depthTarget = camera_.DepthTarget(),
                     .viewport = camera_.Viewport(),
                     .view = camera_.View(),
                     .projection = camera_.Projection()});
    const Material* skybox =
        camera_.GetClearMode() == ClearMode::Skybox ? Environment::Current().skybox.get() : nullptr;
    Clear(painter, skybox != nullptr);

    // The sky follows the opaque things, so that only the pixels they leave are shaded. That takes a depth buffer.
    const bool hasDepth = !camera_.Target() || camera_.Target()->HasDepth() || camera_.DepthTarget();
    const auto drawSky = [&] {
        const Mat4 identity(1);
        if (skybox) painter.DrawMesh(*Mesh::Quad(), 0, *skybox, {&identity, 1});
    };
    const auto run = [&](CameraStage stage) {
        for (const auto& buffer : camera_.CommandBuffers(stage)) buffer->Execute();
    };

    if (!hasDepth) drawSky();
    for (size_t item = 0; item < seeThrough; ++item) DrawItem(painter, items_[item]);
    if (hasDepth) drawSky();
    // The software driver shades nothing before it is handed a frame's work: the opaque things, most of the pixels,
    // are shaded while the see-through ones are culled, put in order and drawn. A camera that has drawn nothing yet
    // hands nothing over: that would only cut the earlier cameras' see-through drawing from what follows, and each
    // hand-over costs the driver time of its own.
    if (seeThrough > 0 || skybox) painter.Submit();
    CullTheRest();
    run(CameraStage::AfterOpaque);
    OrderSeeThrough(seeThrough);
    for (size_t item = seeThrough; item < items_.size(); ++item) DrawItem(painter, items_[item]);
    run(CameraStage::AfterGeometry);
    run(CameraStage::ImageEffects);
    // Its see-through things are shaded while the later cameras and the interface are drawn.
    if (seeThrough < items_.size()) painter.Submit();
}

}  // namespace Engine
