#include "engine/render/sprite_renderer.hpp"

#include "engine/render/painter.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {

std::array<Vec3, 4> SpriteRenderer::WorldCorners() const {
    const Mat4& toWorld = Object().LocalToWorld();
    const Vec3 right = Vec3(toWorld[0]) * (flipX_ ? -1.0f : 1.0f);
    const Vec3 up = Vec3(toWorld[1]) * (flipY_ ? -1.0f : 1.0f);
    const Rect& quad = sprite_->Quad();
    const Vec3 corner = Vec3(toWorld[3]) + right * quad.x + up * quad.y;
    const Vec3 width = right * quad.width, height = up * quad.height;
    return {corner, corner + height, corner + height + width, corner + width};
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    if (!sprite_) return std::nullopt;
    const auto [a, b, c, d] = WorldCorners();
    return Bounds{glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
}

void SpriteRenderer::Draw(Painter& painter, int, const Material& material, int pass) const {
    if (!sprite_ || color_.a <= 0) return;
    // A shader that draws the picture's shape itself takes its coordinates in pixels of the whole picture.
    const bool inPixels = material.GetShader()->Tag("SpriteUv") == "Pixels";
    const Rect uv = inPixels ? sprite_->Kept() : sprite_->Uv();
    painter.DrawQuads(material, sprite_->GetTexture(), MakeQuad(WorldCorners(), uv, color_.ToBytes()), Properties(),
                      pass);
}

void SpriteRenderer::Describe(Fields& fields) {
    fields.Add("sprite", sprite_);
    fields.Add("color", color_);
    fields.Add("flipX", flipX_);
    fields.Add("flipY", flipY_);
    Renderer::Describe(fields);
}

}  // namespace Engine
