#pragma once

#include "engine/ui/graphics/graphic.hpp"

namespace Engine::Ui {

// A smooth-edged line through points in the space of its object.
class Line final : public Graphic {
public:
    Line() : Graphic(false) {}

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(const std::vector<Vec2>& points) { Change(points_, points); }
    // An index out of range is logged and ignored.
    void SetPoint(size_t index, Vec2 point);
    void SetWidth(float width) { Change(width_, width); }

    void Describe(Fields& fields) override;

protected:
    void Prepare(float pixelsPerUnit, bool /*pixelExact*/) override { Change(pixel_, 1 / pixelsPerUnit); }
    void BuildGeometry(Geometry& geometry) override;

private:
    std::vector<Vec2> points_{Vec2(), Vec2()};
    float width_ = 2;
    float pixel_ = 1;
};

}  // namespace Engine::Ui
