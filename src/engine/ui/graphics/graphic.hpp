#pragma once

#include <memory>
#include <vector>

#include "engine/ui/box.hpp"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Engine::Ui {

struct Corner {
    Vec2 position;
    Vec2 uv;
    Color32 color;
};

// A graphic's triangles, in the space of its object.
struct Geometry {
    void Clear();
    void AddQuad(const Rect& rect, const Rect& uv, Color32 color);
    // The corners in order around the quad.
    void AddQuad(const std::array<Corner, 4>& corners);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    std::vector<Corner> vertices;
    std::vector<uint32_t> indices;
    // None for a plain colour.
    std::shared_ptr<Texture> texture;
    // Its corners may be moved to whole pixels, for sharp edges.
    bool snaps = false;
};

// Base of what draws something in a box; an object has at most one. Disabling it hides it alone, not its children.
class Graphic : public Element {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

    // None for the usual one. "Materials/UiGray" draws without colour.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Whether it takes the pointer. Images do by default, even invisible ones; texts and lines do not.
    bool BlocksPointer() const { return blocks_; }
    void SetBlocksPointer(bool blocks) { blocks_ = blocks; }
    virtual bool Covers(Vec2 /*localPoint*/) const { return true; }

    // What a box that fits its content gives it. The height may depend on the present width.
    virtual float PreferredLength(Axis) { return 0; }

    // Its place in the drawing order of the last frame; -1 before it was drawn.
    int Depth() const { return depth_; }

    // Built again only after a change. `pixelsPerUnit` is how large it appears on the screen; `pixelExact` tells that a
    // unit covers exactly that many pixels across and up, unturned, from an origin on a whole pixel.
    const Geometry& GeometryAt(float pixelsPerUnit, bool pixelExact = false);

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnDeactivate() override;

protected:
    explicit Graphic(bool blocks) : blocks_(blocks), revision_(NextRevision()) {}

    // Fills an empty geometry.
    virtual void BuildGeometry(Geometry& geometry) = 0;
    // Called before each use of the geometry, for changes that no setter reports.
    virtual void Prepare(float /*pixelsPerUnit*/, bool /*pixelExact*/) {}
    void Invalidate() {
        stale_ = true;
        revision_ = NextRevision();
    }

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }

    Color color_;

private:
    friend class Batcher;

    // Unique among all graphics, so that one made where another was freed is not taken for it.
    static uint64_t NextRevision();
    // The changes that no setter reports are looked for now.
    void Refresh(float pixelsPerUnit, bool pixelExact);

    std::shared_ptr<Material> material_;
    bool blocks_;
    bool stale_ = true;
    int depth_ = -1;
    // Changes whenever the geometry has to be built again.
    uint64_t revision_;
    Rect builtFor_;
    Geometry geometry_;
    Rect bounds_;
};

}  // namespace Engine::Ui
