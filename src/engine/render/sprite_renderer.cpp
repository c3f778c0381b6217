/*
 * Turns a sprite into world-space geometry and hands it to the painter. The columns of the
 * object's world matrix, with the flips applied, are the axes for the corners, the bounds and the
 * outline alike, so a flip reaches all three. Draw sends one quad for a sprite without triangles,
 * and otherwise its outline as a triangle list. WorldCorners needs a sprite to be set, while
 * WorldBounds and Draw check for one.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/render/painter.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {

SpriteRenderer::Axes SpriteRenderer::WorldAxes() const {
    const Mat4& toWorld = Object().LocalToWorld();
    // A flip negates the axis and so mirrors about the pivot: with flipX, a point 0.3 units right
    // of it lands 0.3 units left.
    return {Vec3(toWorld[3]), Vec3(toWorld[0]) * (flipX_ ? -1.0f : 1.0f), Vec3(toWorld[1]) * (flipY_ ? -1.0f : 1.0f)};
}

std::array<Vec3, 4> SpriteRenderer::CornersOf(const Rect& rect) const {
    const auto [pivot, right, up] = WorldAxes();
    const Vec3 corner = pivot + right * rect.x + up * rect.y;
    const Vec3 width = right * rect.width, height = up * rect.height;
    return {corner, corner + height, corner + height + width, corner + width};
}

std::array<Vec3, 4> SpriteRenderer::WorldCorners() const {
    return CornersOf(sprite_->Reach());
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    if (!sprite_) return std::nullopt;
    const auto [a, b, c, d] = WorldCorners();
    // Rotation and flips can make any corner the outermost on an axis, so all four are compared.
    return Bounds{glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
}

void SpriteRenderer::Draw(Painter& painter, int, const Material& material, int pass) const {
    if (!sprite_ || color_.a <= 0) return;
    // A shader that draws the picture's shape itself takes its coordinates in pixels of the whole picture.
    const bool inPixels = material.GetShader()->Tag("SpriteUv") == "Pixels";
    const Color32 color = color_.ToBytes();
    const std::span<const uint16_t> triangles = sprite_->Triangles();
    if (triangles.empty()) {
        const Rect uv = inPixels ? sprite_->Kept() : sprite_->Uv();
        painter.DrawQuads(material, sprite_->GetTexture(), MakeQuad(CornersOf(sprite_->Quad()), uv, color),
                          Properties(), pass);
        return;
    }
    // The texture coordinates are a linear function of the place on the card, so any outline samples the picture
    // exactly where the rectangle would.
    const auto [pivot, right, up] = WorldAxes();
    // One buffer serves every sprite renderer and keeps its storage between calls, so Draw must
    // not run on two threads at once.
    static std::vector<Vertex> outline;
    outline.clear();
    for (const Vec2 point : sprite_->Layout().polygon) {
        const Vec2 units = sprite_->UnitsAt(point);
        outline.push_back({pivot + right * units.x + up * units.y, inPixels ? point : sprite_->UvAt(point), color});
    }
    painter.DrawTriangles(material, sprite_->GetTexture(), outline, triangles, Properties(), pass);
}

void SpriteRenderer::Describe(Fields& fields) {
    fields.Add("sprite", sprite_);
    fields.Add("color", color_);
    fields.Add("flipX", flipX_);
    fields.Add("flipY", flipY_);
    Renderer::Describe(fields);
}

}  // namespace Engine
