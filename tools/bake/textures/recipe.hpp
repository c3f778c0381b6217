#pragma once

#include <map>
#include <optional>
#include <string>

#include "bake/job.hpp"
#include "bake/textures/field.hpp"
#include "engine/render/image.hpp"

// A recipe computes named fields, and paints a tiling picture with them:
//
//     size: 256                      # or [width, height]
//     seed: 7
//     fields:                        # each may use those before it
//       drift: {noise: smooth, cells: 3}                              # see noise.hpp
//       dunes: {noise: ridged, cells: [2, 6], octaves: 2, roughness: 0.4, warp: drift, warpBy: 0.2}
//       rim: {shape: disc, range: [1, 0.7]}                           # disc: 0 in the middle, 1 at the edge; also x, y
//       height: {sum: {dunes: 0.8, drift: 0.2}}
//       crests: {product: [dunes, rim], range: [0.6, 0.9]}            # any field: `range` is eased out to 0..1
//     layers:                        # painted in order
//       - {ramp: [earth, desert, sand], by: height}
//       - {color: white@0.4, mask: crests}
//       - {light: height, height: 0.02}                               # shades what is there as a relief
//     alpha: rim                     # optional, in place of the layers' opacity
//     normals: {of: height, height: 0.02}                             # optional
//     sampling: {wrap: repeat, mipmaps: true}                         # the default
namespace Bake {

// Mistakes throw DataError.
class Recipe {
public:
    // Another seed gives a variation of the same look.
    explicit Recipe(DataNode source, int extraSeed = 0);

    Engine::IVec2 Size() const { return size_; }

    // None for an unknown name.
    const Field* FindField(std::string_view name) const;

    Engine::Image Paint() const;

    // Each normal as the colour (normal + 1) / 2; none when the recipe asks for no normals.
    std::optional<Engine::Image> PaintNormals() const;

private:
    using Canvas = std::vector<Engine::Color>;

    const Field& FieldNamed(const DataNode& name) const { return FieldNamed(name, name.AsText()); }
    const Field& FieldNamed(const DataNode& place, const std::string& name) const;
    Engine::Vec2 CenterOf(Engine::IVec2 pixel) const;
    Engine::IVec2 PixelAt(size_t index) const;

    Field Compute(const DataNode& field) const;
    Field ComputeNoise(const DataNode& field) const;
    Field ComputeShape(const DataNode& shape) const;
    Field ComputeSum(const DataNode& terms) const;
    Field ComputeProduct(const DataNode& factors) const;

    void PaintColor(const DataNode& layer, Canvas& canvas) const;
    void PaintLight(const DataNode& layer, Canvas& canvas) const;

    DataNode source_;
    Engine::IVec2 size_;
    int seed_ = 0;
    std::map<std::string, Field, std::less<>> fields_;
};

}  // namespace Bake
