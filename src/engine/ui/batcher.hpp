#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/painter.hpp"
#include "engine/ui/display_list.hpp"

namespace Engine::Ui {

struct Geometry;

// Turns a display list into few draw calls: a graphic joins an earlier batch of its texture and material whenever
// nothing in between lies under it. A graphic that needs a batch of its own gets it just after the last one that lies
// under it, not at the end, so that what comes later and lies only on the others can still join theirs. Masks cut the
// triangles themselves, so they cost no call. A list that shows the same as the last one is not built again.
class Batcher {
public:
    void Build(std::span<const DisplayItem> items);
    void Draw(Painter& painter) const;

private:
    struct Batch {
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        // In place of triangles.
        Ref<Renderer> renderer;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        // On the screen, of each thing in the batch, and around them all.
        std::vector<Rect> areas;
        // Of the areas that can overlap anything, if there are any.
        Vec2 low, high;
        bool bounded = false;

        void AddArea(const Rect& area);
        // False only when it overlaps none of the areas.
        bool MayLieUnder(const Rect& area) const;
    };

    // What a graphic was drawn from.
    struct Source {
        Graphic* graphic = nullptr;
        uint64_t revision = 0;
        const Material* material = nullptr;
        Color color;
        Rect rect;
        // Whether its geometry was asked for.
        bool built = false;
    };

    // Where a graphic's corners went on the screen. While neither its geometry nor its placement changes, the same
    // corners serve again, which spares most of the work of a frame in which only a few things move.
    struct Placement {
        uint64_t revision = 0;
        // Of the last build that used it.
        uint64_t build = 0;
        Affine toScreen;
        Color tint;
        bool snaps = false;
        std::vector<Vertex> vertices;
        // Around the corners.
        Vec2 low, high;
    };

    // Whether the batches built last time show these items as they are now.
    bool Unchanged(std::span<const DisplayItem> items);
    void AddGraphic(const DisplayItem& item, int depth);
    // With room for `corners` more vertices.
    Batch& BatchFor(const std::shared_ptr<Material>& material, const Geometry& geometry, size_t corners,
                    const Rect& area);
    // At `position` in the drawing order.
    Batch& StartBatch(size_t position);
    const Placement& PlacementOf(const Graphic& graphic, const Geometry& geometry, const Affine& toScreen,
                                 const Color& tint, bool snaps);
    static void AppendClipped(Batch& batch, const Geometry& geometry, std::span<const Vertex> placed, const Rect& clip);

    // Only the first `used_` count; the rest keep their memory for the next frame.
    std::vector<Batch> batches_;
    size_t used_ = 0;
    // Of the batches in use, in the order in which they are drawn.
    std::vector<size_t> order_;
    // By graphic; the revision tells one that was made where another was freed from it.
    std::unordered_map<const Graphic*, Placement> placements_;
    uint64_t builds_ = 0;
    std::vector<DisplayItem> lastItems_;
    // Of each item of the last list that has a graphic, in order.
    std::vector<Source> sources_;
    std::shared_ptr<Material> plain_, gray_;
};

}  // namespace Engine::Ui
