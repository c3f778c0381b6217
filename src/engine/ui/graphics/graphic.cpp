/*
 * Keeps a graphic's triangles between frames and rebuilds them only after something they depend on
 * has changed. GeometryAt first runs Refresh, whose Prepare and box comparison may mark the stored
 * geometry stale; a stale one is then cleared, filled by the subclass's BuildGeometry and
 * measured. Activation registers the graphic in its box, and deactivation takes it out again.
 */
#include "engine/ui/graphics/graphic.hpp"

#include "engine/render/material.hpp"

namespace Engine::Ui {

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
    texture = nullptr;
    snaps = false;
}

void Geometry::AddQuad(const Rect& rect, const Rect& uv, Color32 color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const auto corner = [&](Vec2 at) {
        return Corner{rect.Min() + rect.Size() * at, uv.Min() + uv.Size() * at, color};
    };
    AddQuad({corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

void Geometry::AddQuad(const std::array<Corner, 4>& corners) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    AddTriangle(first, first + 1, first + 2);
    // Both triangles share the diagonal from the first corner to the third: with four vertices
    // already present they are 4, 5, 6 and 6, 7, 4.
    AddTriangle(first + 2, first + 3, first);
}

void Graphic::SetColor(const Color& color) {
    Change(color_, color);
}

uint64_t Graphic::NextRevision() {
    static uint64_t latest = 0;
    return ++latest;
}

void Graphic::Refresh(float pixelsPerUnit, bool pixelExact) {
    Prepare(pixelsPerUnit, pixelExact);
    // No setter of the graphic reports a resized box, so its rectangle is compared here.
    Change(builtFor_, GetBox().LocalRect());
}

const Geometry& Graphic::GeometryAt(float pixelsPerUnit, bool pixelExact) {
    Refresh(pixelsPerUnit, pixelExact);
    if (!stale_) return geometry_;

    geometry_.Clear();
    BuildGeometry(geometry_);
    stale_ = false;

    // Starting from a real corner keeps the origin out of the bounds when all the vertices lie
    // away from it.
    Vec2 low = geometry_.vertices.empty() ? Vec2() : geometry_.vertices.front().position, high = low;
    for (const Corner& corner : geometry_.vertices) {
        low = glm::min(low, corner.position);
        high = glm::max(high, corner.position);
    }
    bounds_ = Rect::FromCorners(low, high);
    return geometry_;
}

void Graphic::OnActivate() {
    GetBox().parts.graphic = this;
    GetBox().RequestLayout();
}

void Graphic::OnDeactivate() {
    GetBox().parts.graphic = nullptr;
    GetBox().RequestLayout();
}

void Graphic::Describe(Fields& fields) {
    fields.Add("color", color_);
    fields.Add("material", material_);
    fields.Add("blocks", blocks_);
}

}  // namespace Engine::Ui
