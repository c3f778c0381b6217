/*
 * Turns a list of display items into batches of triangles that share a material and a texture,
 * merging graphics wherever that cannot change what covers what. Build does nothing if the items
 * and their graphics are as they were; otherwise it places each visible graphic on the screen,
 * cuts it to its clip and appends it to a batch, while foreign renderers get batches of their own.
 * Draw then walks the batches from bottom to top. Batches and placed vertices outlive a build, so
 * that later builds can reuse them.
 */
#include "engine/ui/batcher.hpp"

#include <algorithm>
#include <limits>

#include "engine/render/display.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/graphic.hpp"

namespace Engine::Ui {
namespace {

// Batch indices have 16 bits and can number no more than 65536 vertices, so this limit has to stay
// below that.
constexpr size_t kMostVertices = 60000;
// Cutting a triangle at four edges leaves at most this many corners.
constexpr size_t kMostCutCorners = 7;
// Graphics this far outside the visible area, in pixels, are not even built.
constexpr float kCullMargin = 400;
// Placements of graphics that were left out of a build are kept up to this many beyond twice those in it.
constexpr size_t kKeptPlacements = 256;

Color32 Tinted(Color32 color, const Color& tint) {
    // Adding a half rounds to the nearest step: 255 at a factor of 0.5 gives 128. The clamp keeps
    // the result within a byte.
    const auto channel = [](uint8_t value, float factor) { return uint8_t(value * Clamp01(factor) + 0.5f); };
    return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b), channel(color.a, tint.a)};
}

Vec2 Snapped(Vec2 point) {
    // Edges often fall on half pixels, where rounding errors would pull the patches of a sliced image apart.
    constexpr float kJustOverHalf = 0.5137f;
    // Both 10.49 and 10.5 become 11, while 10.48 becomes 10.
    return glm::floor(point + kJustOverHalf);
}

Rect Grown(const Rect& rect, float margin) {
    return Rect::FromCorners(rect.Min() - margin, rect.Max() + margin);
}

// Keeps the part of a convex polygon that lies on the `side` of the line where that axis is `limit`.
void Cut(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch, Axis axis, float limit, float side) {
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        // Distances from the line, positive on the side that is kept. A `side` of 1 keeps what is
        // above the limit, -1 what is below.
        const float a = (from.position[axis] - limit) * side, b = (to.position[axis] - limit) * side;
        if (a >= 0) scratch.push_back(from);
        if ((a >= 0) == (b >= 0)) continue;
        // The signs differ here, so the divisor is never zero. Distances of 3 and -1 put the new
        // corner at 0.75 of the edge.
        const float t = a / (a - b);
        scratch.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t),
                           Lerp(Color::FromBytes(from.color), Color::FromBytes(to.color), t).ToBytes()});
    }
    polygon.swap(scratch);
}

// Whether a unit of the item covers exactly its pixels per unit across and up, from a whole pixel.
bool PixelExact(const DisplayItem& item) {
    // The tolerance grows with the scale, and the absolute values below let mirrored items pass.
    // Rotated or skewed ones fail, as they have off-axis parts.
    const float scale = item.pixelsPerUnit, tolerance = scale * 1e-5f;
    return item.steady && item.toScreen.x.y == 0 && item.toScreen.y.x == 0 &&
           std::abs(std::abs(item.toScreen.x.x) - scale) <= tolerance &&
           std::abs(std::abs(item.toScreen.y.y) - scale) <= tolerance;
}

bool SameDrawing(const DisplayItem& a, const DisplayItem& b) {
    return a.box == b.box && a.renderer == b.renderer && a.toScreen.x == b.toScreen.x && a.toScreen.y == b.toScreen.y &&
           a.toScreen.origin == b.toScreen.origin && a.clip == b.clip && a.tint == b.tint &&
           a.pixelsPerUnit == b.pixelsPerUnit && a.order == b.order && a.gray == b.gray && a.steady == b.steady;
}

}  // namespace

// Compares the items first, then walks the graphics in step with sources_. That works because
// AddGraphic records a source for every graphic in item order, even for one that it does not draw.
bool Batcher::Unchanged(std::span<const DisplayItem> items) {
    if (items.size() != lastItems_.size()) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!SameDrawing(items[i], lastItems_[i])) return false;
    }
    auto source = sources_.begin();
    for (const DisplayItem& item : items) {
        if (item.renderer || !item.box->parts.graphic) continue;
        Graphic& graphic = *item.box->parts.graphic;
        if (source == sources_.end() || source->graphic != &graphic || source->material != graphic.material_.get() ||
            source->color != graphic.color_ || source->rect != item.box->LocalRect()) {
            return false;
        }
        // Has to come before the revisions are compared, so that a change made by refreshing is
        // noticed. Graphics that the last build skipped have no geometry in use and are left
        // alone.
        if (source->built) graphic.Refresh(item.pixelsPerUnit, PixelExact(item));
        if (graphic.revision_ != source->revision) return false;
        ++source;
    }
    // Sources left over mean that a box has lost its graphic since the last build.
    return source == sources_.end();
}

void Batcher::Build(std::span<const DisplayItem> items) {
    if (Unchanged(items)) return;
    lastItems_.assign(items.begin(), items.end());
    sources_.clear();
    for (Batch& batch : batches_) {
        // Besides letting go of the resources, this keeps a reused batch that now holds a renderer
        // from matching a graphic in BatchFor, which compares materials.
        batch.material = nullptr;
        batch.texture = nullptr;
    }
    used_ = 0;
    order_.clear();
    if (items.empty()) {
        placements_.clear();
        return;
    }
    if (!plain_) plain_ = Resources::Load<Material>("Shaders/Ui");
    if (!gray_) gray_ = Resources::Load<Material>("Materials/UiGray");

    ++builds_;
    int depth = 0;
    for (const DisplayItem& item : items) {
        if (item.renderer) {
            // A renderer goes on top of everything so far. Its whole clip counts as covered, so
            // later graphics that overlap the clip cannot slip beneath it.
            Batch& batch = StartBatch(used_);
            batch.renderer = item.renderer;
            batch.AddArea(item.clip);
        } else if (item.box->parts.graphic) {
            AddGraphic(item, depth++);
        }
    }
    // What was not placed in this build belongs to graphics that are gone, hidden or far away.
    if (placements_.size() > 2 * sources_.size() + kKeptPlacements) {
        // With 100 graphics the sweep starts above 456 placements. It removes those without the
        // present build number, which PlacementOf stamps on each one it hands out.
        std::erase_if(placements_, [&](const auto& entry) { return entry.second.build != builds_; });
    }
}

void Batcher::AddGraphic(const DisplayItem& item, int depth) {
    Graphic& graphic = *item.box->parts.graphic;
    graphic.depth_ = depth;
    // Recorded before any of the returns below, so that Unchanged also notices when a graphic that
    // is not drawn changes.
    Source& source = sources_.emplace_back(Source{.graphic = &graphic,
                                                  .revision = graphic.revision_,
                                                  .material = graphic.material_.get(),
                                                  .color = graphic.color_,
                                                  .rect = item.box->LocalRect()});
    const std::shared_ptr<Material>& material = graphic.material_ ? graphic.material_ : item.gray ? gray_ : plain_;
    if (!material || graphic.color_.a <= 0) return;
    // Judged by the box's rectangle, since the real bounds are read only after the geometry has
    // been asked for. With a clip that starts at 0, a graphic ending at -300 is still built and
    // one ending at -500 is not.
    if (!Overlap(Grown(item.toScreen.Apply(item.box->LocalRect()), kCullMargin), item.clip)) return;

    const Geometry& geometry = graphic.GeometryAt(item.pixelsPerUnit, PixelExact(item));
    source.built = true;
    // Read again, because the revision recorded above dates from before GeometryAt.
    source.revision = graphic.revision_;
    Affine toScreen = item.toScreen;
    if (item.steady) toScreen.origin = Snapped(toScreen.origin);
    const Rect area = toScreen.Apply(graphic.bounds_);
    const Rect visible = Intersection(area, item.clip);
    // Written as a negated test so that sizes that are not numbers are turned away too.
    if (geometry.indices.empty() || !(visible.width > 0 && visible.height > 0)) return;

    const Placement& placement = PlacementOf(graphic, geometry, toScreen, item.tint, item.steady && geometry.snaps);
    const std::vector<Vertex>& placed = placement.vertices;
    const Vec2 low = placement.low, high = placement.high;

    // Snapping moves corners and the cut by up to half a pixel, so what lies under it is judged by where they end up.
    const bool cut = glm::any(glm::lessThan(visible.Size(), area.Size() - 0.01f));
    // The clip is snapped like the corners, so the cut falls on whole pixels.
    const Rect cutAt = Rect::FromCorners(Snapped(item.clip.Min()), Snapped(item.clip.Max()));
    const Rect drawn = cut ? Intersection(Rect::FromCorners(low, high), cutAt) : Rect::FromCorners(low, high);
    // Cutting a triangle can leave more corners than it had.
    const size_t corners = cut ? geometry.indices.size() / 3 * kMostCutCorners : geometry.indices.size();
    // The corner count is the worst case: two triangles count as 6 uncut and as 14 when cut.
    Batch& batch = BatchFor(material, geometry, corners, drawn);
    batch.AddArea(drawn);
    if (cut) {
        AppendClipped(batch, geometry, placed, cutAt);
    } else if (placed.size() <= kMostVertices) {
        const size_t first = batch.indices.size();
        // Must be read before the vertices are appended. With 40 vertices in the batch, the
        // indices 0, 1, 2 become 40, 41, 42.
        const auto base = uint16_t(batch.vertices.size());
        batch.indices.resize(first + geometry.indices.size());
        std::ranges::transform(geometry.indices, batch.indices.begin() + ptrdiff_t(first),
                               [base](uint32_t index) { return uint16_t(base + index); });
        batch.vertices.insert(batch.vertices.end(), placed.begin(), placed.end());
    }
}

const Batcher::Placement& Batcher::PlacementOf(const Graphic& graphic, const Geometry& geometry, const Affine& toScreen,
                                               const Color& tint, bool snaps) {
    Placement& placement = placements_[&graphic];
    // Stamped before the early return, so that a reused placement survives the sweep in Build as
    // well.
    placement.build = builds_;
    if (placement.revision == graphic.revision_ && placement.toScreen.x == toScreen.x &&
        placement.toScreen.y == toScreen.y && placement.toScreen.origin == toScreen.origin && placement.tint == tint &&
        placement.snaps == snaps) {
        return placement;
    }
    placement.revision = graphic.revision_;
    placement.toScreen = toScreen;
    placement.tint = tint;
    placement.snaps = snaps;

    const bool tinted = tint != kWhite;
    std::vector<Vertex>& placed = placement.vertices;
    placed.clear();
    // Starts inside out, so that the first point sets both corners.
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Corner& corner : geometry.vertices) {
        // Each corner is snapped by itself, so patches that share an edge land on the same pixel.
        const Vec2 point = snaps ? Snapped(toScreen.Apply(corner.position)) : toScreen.Apply(corner.position);
        placed.push_back({Vec3(point, 0), corner.uv, tinted ? Tinted(corner.color, tint) : corner.color});
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    placement.low = low;
    placement.high = high;
    return placement;
}

// Searches from the top batch down to the first one that the area overlaps. That one may still
// take the graphic, since its triangles are appended after those already there. Anything lower
// would put the graphic beneath something it should cover.
Batcher::Batch& Batcher::BatchFor(const std::shared_ptr<Material>& material, const Geometry& geometry, size_t corners,
                                  const Rect& area) {
    const std::shared_ptr<Texture>& texture = geometry.texture ? geometry.texture : Texture::White();
    // What lies under a graphic was usually added just before it.
    const auto under = [&](const Rect& other) { return Overlap(other, area); };
    // The earliest batch that will do leaves the most room for what comes on top.
    Batch* earliest = nullptr;
    // Stays 0 if nothing overlaps, which puts a new batch at the very bottom. If only the second
    // of three batches overlaps, it becomes 2 and the new batch goes between the second and the
    // third.
    size_t position = 0;
    for (size_t i = used_; i-- > 0;) {
        Batch& batch = batches_[order_[i]];
        const bool hasRoom = batch.vertices.size() + corners <= kMostVertices;
        if (batch.material == material && batch.texture == texture && hasRoom) earliest = &batch;
        if (batch.MayLieUnder(area) && std::any_of(batch.areas.rbegin(), batch.areas.rend(), under)) {
            position = i + 1;
            break;
        }
    }
    if (earliest) return *earliest;

    Batch& batch = StartBatch(position);
    batch.material = material;
    batch.texture = texture;
    return batch;
}

Batcher::Batch& Batcher::StartBatch(size_t position) {
    if (used_ == batches_.size()) batches_.emplace_back();
    // order_ holds positions in batches_, so inserting in the middle shifts a few numbers and no
    // vertex data.
    order_.insert(order_.begin() + ptrdiff_t(position), used_);
    Batch& batch = batches_[used_++];
    batch.renderer = nullptr;
    batch.vertices.clear();
    batch.indices.clear();
    batch.areas.clear();
    // Makes the next AddArea set the corners afresh instead of growing those of the batch's former
    // use.
    batch.bounded = false;
    return batch;
}

void Batcher::Batch::AddArea(const Rect& area) {
    // Added even if the corners are ignored below, because Draw takes a renderer's clip from the
    // first area.
    areas.push_back(area);
    // An area with a part that is not a number overlaps nothing.
    const Vec2 min = area.Min(), max = area.Max();
    if (glm::any(glm::isnan(min)) || glm::any(glm::isnan(max))) return;
    low = bounded ? glm::min(low, min) : min;
    high = bounded ? glm::max(high, max) : max;
    bounded = true;
}

// A quick test that spares BatchFor the walk through all areas. It can say yes for nothing: areas
// at 0 to 10 and 90 to 100 also let 40 to 50 pass, and the walk then settles it. Areas that merely
// touch do not count.
bool Batcher::Batch::MayLieUnder(const Rect& area) const {
    // As Overlap reads each of the areas, against the corners around them all.
    return bounded && area.x < high.x && low.x < area.x + area.width && area.y < high.y && low.y < area.y + area.height;
}

void Batcher::AppendClipped(Batch& batch, const Geometry& geometry, std::span<const Vertex> placed, const Rect& clip) {
    std::vector<Vertex> polygon, scratch;
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        // Leaves room for the largest result of one triangle, so that the 16-bit indices below
        // cannot wrap around.
        if (batch.vertices.size() + kMostCutCorners > kMostVertices) return;
        polygon = {placed[geometry.indices[i]], placed[geometry.indices[i + 1]], placed[geometry.indices[i + 2]]};
        for (const Axis axis : {kHorizontal, kVertical}) {
            Cut(polygon, scratch, axis, clip.Min()[axis], 1);
            Cut(polygon, scratch, axis, clip.Max()[axis], -1);
        }
        const size_t first = batch.vertices.size();
        // Splits the polygon into a fan around its first corner: five corners give 0 1 2, 0 2 3
        // and 0 3 4. A polygon that was cut away entirely adds nothing.
        for (size_t corner = first + 2; corner < first + polygon.size(); ++corner) {
            batch.indices.insert(batch.indices.end(), {uint16_t(first), uint16_t(corner - 1), uint16_t(corner)});
        }
        batch.vertices.insert(batch.vertices.end(), polygon.begin(), polygon.end());
    }
}

void Batcher::Draw(Painter& painter) const {
    for (const size_t index : order_) {
        const Batch& batch = batches_[index];
        if (batch.renderer) {
            // Graphics were cut while building, so only renderers need the painter's clip. It is
            // lifted right afterwards, or it would also apply to the batches that follow.
            painter.SetClip(batch.areas.front());
            painter.DrawRenderer(*batch.renderer);
            painter.SetClip(std::nullopt);
        } else if (!batch.indices.empty()) {
            // A batch can be left without indices when the cut removes all of its triangles.
            painter.DrawTriangles(*batch.material, batch.texture, batch.vertices, batch.indices);
        }
    }
}

}  // namespace Engine::Ui
