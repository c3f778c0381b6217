#pragma once

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace Engine {

// Draws a sprite in its object's x-y plane, by default with "Shaders/Sprite". Neighbours in the drawing order that
// share an atlas and a material make one draw call whatever their colours, so a force's colour is a second, tinted
// sprite of the same atlas. A shader tagged "SpriteUv Pixels" is given texture coordinates in pixels of the whole
// picture rather than in its atlas. Fields: sprite, color, flipX, flipY, and those of Renderer.
class SpriteRenderer final : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    // One colour for the whole card: the figure and skill-disc shaders take it from a single corner.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // Bottom left, top left, top right and bottom right of the picture's reach: the sprite draws nothing outside them.
    // They are those of its kept rectangle unless it has an outline, which may reach a little past that.
    std::array<Vec3, 4> WorldCorners() const;
    std::optional<Bounds> WorldBounds() const override;
    void Draw(Painter& painter, int slot, const Material& material, int pass) const override;
    void Describe(Fields& fields) override;

private:
    struct Axes {
        Vec3 pivot, right, up;
    };
    // Of a unit of the picture in the world, with the flips.
    Axes WorldAxes() const;
    // Those of a rectangle in units from the pivot, in the order of WorldCorners().
    std::array<Vec3, 4> CornersOf(const Rect& rect) const;

    std::string_view DefaultMaterial() const override { return "Shaders/Sprite"; }
    std::shared_ptr<Sprite> sprite_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace Engine
