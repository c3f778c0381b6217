#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/property_block.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace Engine

// Draws a march route on the ground: a ribbon along the path and a small square on every point of it, each in a child
// mesh of its own. The third texture coordinate of every vertex is its share of the path's length, from 0 at the first
// point to 1 at the last, so the one value "_Threshold" splits both into the travelled and the remaining part.
class MarchLine final : public Engine::Component {
public:
    // One layer of the drawing.
    struct Data {
        Engine::Ref<Engine::MeshRenderer> render;
        std::shared_ptr<Engine::Mesh> mesh;
    };

    // An empty path leaves the meshes as they were.
    void SetLinePoints(const std::vector<Engine::Vec3>& pts);
    // Clamped to 0..1; nothing before the first SetLinePoints.
    void SetProgress(float progress);

    void Initial();
    Data Create(const std::shared_ptr<Engine::Material>& mat);
    void AddMarchLine(const std::vector<Engine::Vec3>& path, Engine::Mesh& mesh) const;
    void AddMarchPoint(const std::vector<Engine::Vec3>& path, Engine::Mesh& mesh) const;

    const Data& LineData() const { return mLineData; }
    const Data& PointData() const { return mPointData; }

    void Describe(Engine::Fields& fields) override;

    std::shared_ptr<Engine::Material> Line;
    std::shared_ptr<Engine::Material> Point;
    // Half the ribbon's width, and the side of a point's square.
    float LineWidth = 0;

private:
    std::unique_ptr<Engine::PropertyBlock> mProperties;
    Data mLineData;
    Data mPointData;
};
