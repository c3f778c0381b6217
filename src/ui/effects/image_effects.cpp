/*
 * Holds small image helpers: two image variants that change the drawn shape or the tap test, a
 * switch that swaps the material of a list of images, and a picker that sets a random sprite.
 */
#include "ui/effects/image_effects.hpp"

#include "engine/base/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/references.hpp"

using namespace Engine;

void CutImage::BuildGeometry(Ui::Geometry& geometry) {
    if (!GetSprite() || GetType() != Type::Simple) return Ui::Image::BuildGeometry(geometry);
    // Corners are mirrored about the origin: a 100 by 60 rect runs from (-50, -30) to (50, 30).
    const Vec2 half = DrawnRect().Size() * 0.5f;
    BuildPolygon(geometry, Rect::FromCorners(-half, half));
}

void BlockNonAlphaHitImage::Describe(Fields& fields) {
    Ui::Image::Describe(fields);
    fields.Add("threshold", threshold);
}

void UIGray::EnableGray(bool gray) {
    for (Ui::Image* image : images) {
        // Ungraying passes a null material, so a custom one set earlier is not restored.
        if (image) image->SetMaterial(gray ? grayMaterial : nullptr);
    }
    enable = gray;
}

void UIGray::Describe(Fields& fields) {
    fields.Require("grayMaterial", grayMaterial);
    fields.Add("images", images);
    fields.Add("enable", enable);
}

void ImageRandomPicker::Describe(Fields& fields) {
    fields.Add("randomOptions", randomOptions);
}

void ImageRandomPicker::Pick() const {
    auto* image = GetComponent<Ui::Image>();
    if (!image || randomOptions.empty()) return;
    image->SetSprite(randomOptions[static_cast<size_t>(Random::Range(0, static_cast<int>(randomOptions.size())))]);
}
