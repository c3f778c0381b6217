/*
 * Computes the fields of a texture recipe, then paints its colours and normals from them. The
 * constructor does all the field work, in the order of the source, so a field can use only those
 * above it. Paint and PaintNormals then read the finished fields and change nothing in the recipe.
 * Paint runs the layers over a canvas of float colours and converts to bytes only at the end.
 */
#include "bake/textures/recipe.hpp"

#include "bake/option.hpp"
#include "bake/textures/noise.hpp"

namespace Bake {

namespace {

using Engine::Color;
using Engine::IVec2;
using Engine::ReadAs;
using Engine::Vec2;
using Engine::Vec3;

constexpr int kDefaultSize = 256;
constexpr int kLargestSize = 4096;
constexpr int kMostOctaves = 10;
constexpr float kDefaultHeight = 0.02f;

enum class Shape { Disc, X, Y };

constexpr auto EnumNames(Shape) {
    return std::array{"disc", "x", "y"};
}

// Three colours and a value of 0.75 give place 1.5, halfway between the second and the third. At
// value 1 `below` is already the last colour, so the next index is held there. The ramp must not
// be empty; with one colour, each value gives that colour.
Color RampAt(const std::vector<Color>& ramp, float value) {
    const float place = Engine::Clamp01(value) * (ramp.size() - 1);
    const auto below = static_cast<size_t>(place);
    return Engine::Lerp(ramp[below], ramp[std::min(below + 1, ramp.size() - 1)], place - below);
}

// Colours are not multiplied by their alpha. Half-opaque over half-opaque gives alpha 0.75, with
// the top making up 0.5 / 0.75 = 2/3 of the colour. Over a clear canvas the top's colour is taken
// undiluted, and where both are clear the 1 avoids dividing by zero.
Color Over(Color top, Color bottom) {
    const float alpha = top.a + bottom.a * (1 - top.a);
    return Engine::Lerp(bottom, top, alpha > 0 ? top.a / alpha : 1).WithAlpha(alpha);
}

}  // namespace

Recipe::Recipe(DataNode source, int extraSeed) : source_(std::move(source)) {
    source_.AllowOnly({"size", "seed", "fields", "layers", "alpha", "normals", "sampling"});
    size_ = SizeOption(source_, "size", kDefaultSize, kLargestSize);
    seed_ = Option(source_, "seed", 0) + extraSeed;
    for (const DataNode& entry : source_["fields"].Entries()) {
        Field field = Compute(entry);
        if (entry.Find("range")) {
            const auto range = ReadAs<Vec2>(entry["range"]);
            // A range may run backwards: with [1, 0.7], 1 becomes 0, 0.85 becomes 0.5, and 0.7 or
            // less becomes 1. The new field is complete before it replaces the one that it reads.
            field = Field(size_, [&](IVec2 pixel) {
                return glm::smoothstep(0.0f, 1.0f, Engine::InverseLerp(range.x, range.y, field.At(pixel)));
            });
        }
        // Stored only once computed, so a field that names itself fails like an unknown one.
        fields_.insert_or_assign(entry.Key(), std::move(field));
    }
}

// The pointer stays valid as long as the recipe does, since the fields no longer change after
// construction.
const Field* Recipe::FindField(std::string_view name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : &found->second;
}

const Field& Recipe::FieldNamed(const DataNode& place, const std::string& name) const {
    const Field* field = FindField(name);
    if (!field) place.Fail("there is no field \"" + name + "\" before this");
    return *field;
}

// From 0 to 1 across the picture, taken at the pixel's middle: in a width of 256, pixel 0 lies at
// 0.5 / 256.
Vec2 Recipe::CenterOf(IVec2 pixel) const {
    return (Vec2(pixel) + 0.5f) / Vec2(size_);
}

IVec2 Recipe::PixelAt(size_t index) const {
    return {index % size_.x, index / size_.x};
}

// The first kind found wins, in the order noise, shape, sum, product. `range` is let through here,
// but the constructor applies it.
Field Recipe::Compute(const DataNode& field) const {
    if (field.Find("noise")) return ComputeNoise(field);
    field.AllowOnly({"shape", "sum", "product", "range"});
    if (const DataNode* shape = field.Find("shape")) return ComputeShape(*shape);
    if (const DataNode* terms = field.Find("sum")) return ComputeSum(*terms);
    return ComputeProduct(field["product"]);
}

Field Recipe::ComputeNoise(const DataNode& field) const {
    field.AllowOnly({"noise", "cells", "octaves", "roughness", "warp", "warpBy", "range"});
    // Seeded by its name, so that adding a field leaves the others as they are.
    uint32_t seed = seed_;
    // The order of the letters counts, and overflow simply wraps. Renaming a field gives it other
    // noise.
    for (const char letter : field.Key()) seed = seed * 131 + letter;
    // Noise::At divides by the total weight, so there must be at least one octave. The upper limit
    // keeps the doubled cells within an int: 4096 << 9 is 2097152.
    const Noise noise{.kind = ReadAs<NoiseKind>(field["noise"]),
                      .cells = SizeOption(field, "cells", 4, kLargestSize),
                      .octaves = Engine::Clamp(Option(field, "octaves", 1), 1, kMostOctaves),
                      .roughness = Option(field, "roughness", 0.5f),
                      .seed = seed};
    const Field* warp = field.Find("warp") ? &FieldNamed(field["warp"]) : nullptr;
    const float reach = Option(field, "warpBy", 0.1f);
    return Field(size_, [&](IVec2 pixel) {
        // The far side of the same field serves as a second, unrelated one.
        const Vec2 push = warp ? Vec2(warp->At(pixel), warp->At(pixel + size_ / 2)) - 0.5f : Vec2();
        // With a warp field from 0 to 1 and a reach of 0.1, points move by at most 0.05 of the
        // picture each way. The result still tiles, as both the warp field and the noise wrap
        // around.
        return noise.At(CenterOf(pixel) + push * reach);
    });
}

Field Recipe::ComputeShape(const DataNode& name) const {
    return Field(size_, [&, shape = ReadAs<Shape>(name)](IVec2 pixel) {
        const Vec2 point = CenterOf(pixel);
        // The disc reaches 1 at the middle of each side and about 1.41 in the corners. Pixel rows
        // count downwards, so y is turned over to grow towards the top.
        return shape == Shape::Disc ? 2 * glm::length(point - 0.5f) : shape == Shape::X ? point.x : 1 - point.y;
    });
}

Field Recipe::ComputeSum(const DataNode& terms) const {
    Field sum(size_, [](IVec2) { return 0.0f; });
    for (const DataNode& term : terms.Entries()) {
        const Field& field = FieldNamed(term, term.Key());
        // Each pass reads the old sum while it builds the new one. Nothing is clamped, so weights
        // that add up to more than 1 can take the sum beyond 1.
        sum = Field(size_, [&, weight = term.AsFloat()](IVec2 at) { return sum.At(at) + weight * field.At(at); });
    }
    return sum;
}

Field Recipe::ComputeProduct(const DataNode& factors) const {
    // Starting from 1 leaves the first factor as it is; an empty list gives 1 everywhere.
    Field product(size_, [](IVec2) { return 1.0f; });
    for (const DataNode& factor : factors.Items()) {
        const Field& field = FieldNamed(factor);
        product = Field(size_, [&](IVec2 at) { return product.At(at) * field.At(at); });
    }
    return product;
}

Engine::Image Recipe::Paint() const {
    Engine::Image picture(size_.x, size_.y);
    Canvas canvas(picture.Pixels().size(), Engine::kClear);
    for (const DataNode& layer : source_["layers"].Items()) {
        layer.Find("light") ? PaintLight(layer, canvas) : PaintColor(layer, canvas);
    }
    const Field* alpha = source_.Find("alpha") ? &FieldNamed(source_["alpha"]) : nullptr;
    for (size_t i = 0; i < canvas.size(); ++i) {
        // The alpha field replaces the opacity that the layers built up, and leaves their colours
        // alone.
        picture.Pixels()[i] = (alpha ? canvas[i].WithAlpha(alpha->At(PixelAt(i))) : canvas[i]).ToBytes();
    }
    return picture;
}

void Recipe::PaintColor(const DataNode& layer, Canvas& canvas) const {
    layer.AllowOnly({"color", "ramp", "by", "mask"});
    const DataNode* colors = layer.Find("ramp");
    // A plain colour is treated as a ramp of one, for which the value does not matter; so only a
    // ramp needs `by`.
    const auto ramp = colors ? ReadAs<std::vector<Color>>(*colors) : std::vector{ReadAs<Color>(layer["color"])};
    if (ramp.empty()) layer.Fail("the ramp has no colours");
    const Field* by = colors ? &FieldNamed(layer["by"]) : nullptr;
    const Field* mask = layer.Find("mask") ? &FieldNamed(layer["mask"]) : nullptr;
    for (size_t i = 0; i < canvas.size(); ++i) {
        Color color = RampAt(ramp, by ? by->At(PixelAt(i)) : 0);
        // The mask scales the colour's own opacity: 0.4 under a mask of 0.5 becomes 0.2.
        if (mask) color.a *= Engine::Clamp01(mask->At(PixelAt(i)));
        canvas[i] = Over(color, canvas[i]);
    }
}

// Level ground keeps its colour; slopes that face the top left grow lighter.
void Recipe::PaintLight(const DataNode& layer, Canvas& canvas) const {
    layer.AllowOnly({"light", "height"});
    // Deliberately not of length 1: a level normal, (0, 0, 1), gives exactly 1 with it. Slopes
    // that face it directly are brightened by about 1.22.
    const Vec3 sun(-0.5f, 0.5f, 1);
    const Field& relief = FieldNamed(layer["light"]);
    const float height = Option(layer, "height", kDefaultHeight);
    for (size_t i = 0; i < canvas.size(); ++i) {
        // Only the colour is to be shaded, so the opacity from before is put back.
        canvas[i] = (canvas[i] * glm::dot(relief.NormalAt(PixelAt(i), height), sun)).WithAlpha(canvas[i].a);
    }
}

std::optional<Engine::Image> Recipe::PaintNormals() const {
    const DataNode* normals = source_.Find("normals");
    if (!normals) return std::nullopt;
    normals->AllowOnly({"of", "height"});
    const Field& relief = FieldNamed((*normals)["of"]);
    const float height = Option(*normals, "height", kDefaultHeight);
    Engine::Image picture(size_.x, size_.y);
    for (size_t i = 0; i < picture.Pixels().size(); ++i) {
        // Moves each component from -1..1 to 0..1; level ground becomes (0.5, 0.5, 1).
        const Vec3 packed = relief.NormalAt(PixelAt(i), height) * 0.5f + 0.5f;
        picture.Pixels()[i] = Color{packed.x, packed.y, packed.z}.ToBytes();
    }
    return picture;
}

}  // namespace Bake
