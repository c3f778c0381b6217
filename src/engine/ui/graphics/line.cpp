/*
 * Turns a list of points into a strip of four-cornered bands per segment, each segment built by
 * itself with no joint to its neighbours.
 */
#include "engine/ui/graphics/line.hpp"

#include "engine/base/log.hpp"

namespace Engine::Ui {

void Line::SetPoint(size_t index, Vec2 point) {
    if (index >= points_.size()) {
        Log::Error("The line {} has no point {}", Object().Path(), index);
        return;
    }
    Change(points_[index], point);
}

void Line::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("points", points_);
    fields.Add("width", width_);
}

void Line::BuildGeometry(Geometry& geometry) {
    // A solid core between two rims that fade out over one pixel.
    const float core = std::max(width_ - pixel_, 0.0f) / 2;
    // With a width of 2 and a pixel of 1 the core is 0.5, so the offsets are -1.5, -0.5, 0.5 and
    // 1.5, and the fade is halfway at 1, the nominal edge.
    const std::array offsets{-core - pixel_, -core, core, core + pixel_};
    const Color32 solid = color_.ToBytes(), faded = color_.WithAlpha(0).ToBytes();
    const std::array colors{faded, solid, solid, faded};

    for (size_t i = 1; i < points_.size(); ++i) {
        const Vec2 from = points_[i - 1], to = points_[i];
        const Vec2 side = Normalized(Vec2(from.y - to.y, to.x - from.x));
        // Two equal points have no direction and so no side to offset to.
        if (side == Vec2()) continue;
        const auto corner = [&](Vec2 point, size_t band) {
            return Corner{point + side * offsets[band], {}, colors[band]};
        };
        for (size_t band = 1; band < offsets.size(); ++band) {
            geometry.AddQuad({corner(from, band - 1), corner(from, band), corner(to, band), corner(to, band - 1)});
        }
    }
}

}  // namespace Engine::Ui
