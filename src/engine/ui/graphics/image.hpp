#pragma once

#include "engine/ui/graphics/graphic.hpp"

namespace Engine {
class Sprite;
}

namespace Engine::Ui {

// Draws a sprite, or without one a rectangle of its colour.
class Image : public Graphic {
public:
    // Auto is sliced for a sprite with a border, filled when there is a `fill`, and otherwise simple. Polygon draws
    // the sprite's own mesh.
    enum class Type { Auto, Simple, Sliced, Filled, Polygon };
    // Where the filled part grows to; the round ones start at the top.
    enum class Fill { None, Right, Left, Up, Down, Clockwise, CounterClockwise };

    Image() : Graphic(true) {}

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(const std::shared_ptr<Sprite>& sprite);

    // Never Auto.
    Type GetType() const;
    void SetType(Type type);

    float FillAmount() const { return amount_; }
    void SetFillAmount(float amount) { Change(amount_, Clamp01(amount)); }

    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { Change(preserveAspect_, preserve); }

    // Gives the box the sprite's own size.
    void SetNativeSize();

    // The pointer passes through pixels that are less opaque than this.
    void SetAlphaHitThreshold(float threshold) { alphaHitThreshold_ = threshold; }

    bool Covers(Vec2 localPoint) const override;
    float PreferredLength(Axis axis) override;
    void Describe(Fields& fields) override;

protected:
    void BuildGeometry(Geometry& geometry) override;
    // The box, narrowed about the pivot to the sprite's shape when the aspect is preserved.
    Rect DrawnRect() const;
    // The sprite's own mesh, with its bounds stretched over `rect`.
    void BuildPolygon(Geometry& geometry, const Rect& rect) const;

private:
    void BuildSliced(Geometry& geometry) const;
    void BuildFilled(Geometry& geometry) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Auto;
    Fill fill_ = Fill::None;
    float amount_ = 1;
    float borderScale_ = 1;
    // How far the picture reaches beyond the box, for a shadow or glow that is part of the sprite.
    Insets bleed_;
    float alphaHitThreshold_ = 0;
    bool preserveAspect_ = false;
    // Leaves out the middle of a sliced frame, which saves its pixels.
    bool hollow_ = false;
};

constexpr auto EnumNames(Image::Type) {
    return std::array{"auto", "simple", "sliced", "filled", "polygon"};
}
constexpr auto EnumNames(Image::Fill) {
    return std::array{"none", "right", "left", "up", "down", "clockwise", "counter-clockwise"};
}

// Draws a whole texture, such as a camera's picture; without one, nothing.
class TextureImage : public Graphic {
public:
    TextureImage() : Graphic(true) {}

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(const std::shared_ptr<Texture>& texture) { Change(texture_, texture); }

    void Describe(Fields& fields) override;

protected:
    void BuildGeometry(Geometry& geometry) override;

private:
    std::shared_ptr<Texture> texture_;
    // Crops the texture to the box's shape in place of stretching it.
    bool cover_ = false;
};

}  // namespace Engine::Ui
