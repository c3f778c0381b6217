/*
 * Draws the level from above for the map screen: the land with its bridges and plants, a mask for
 * each city's area, and the places of the castles. All three share one mapping between pixels and
 * world points, set up by the constructor: PointAt takes pixels to the ground and PixelOf goes
 * back. The masks are cut from the same pixel grid as the land, so they line up with it, and
 * DepthInArea gives the distance from the border that shapes them.
 */
#include "bake/level/map_picture.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "bake/atlases/atlas_builder.hpp"
#include "world/hex/hex_utility.hpp"

using Engine::Color;
using Engine::IVec2;
using Engine::Vec2;
using Engine::Vec3;

namespace Bake::Level {

namespace {

const IVec2 kSize(1600, 1500);
// The map screen makes it 3200 by 3000 units.
constexpr float kPixelsPerUnit = 50;
constexpr float kScreenUnitsPerPixel = 2;

// Plants are drawn larger than life, and the small ones not at all.
constexpr float kPlantScale = 1.25f;
constexpr float kSmallestPlant = 2.2f;
constexpr int kPlantSamples = 4;

// An area is a wash of its holder's colour within a firm edge, a little deeper near the edge. Depths are in world
// units.
constexpr float kWash = 0.34f, kGlow = 0.2f;
constexpr float kEdgeFrom = 0.25f, kEdgeTo = 1.1f, kGlowTo = 4;

constexpr float kBridgeRadius = 2.1f;

Color Plank(Vec3 point) {
    constexpr Color kWood{0.68f, 0.48f, 0.28f}, kGap{0.45f, 0.3f, 0.18f};
    // The blend runs from 0 to 0.75 and jumps back, so a plank is 0.75 units wide and never quite
    // reaches kGap.
    return Engine::Lerp(kWood, kGap, Engine::Repeat(point.x, 0.75f));
}

Color Over(Color under, Color over) {
    return Engine::Lerp(under, over.WithAlpha(1), over.a);
}

// Folding the offset into one quarter leaves two side directions to test instead of six. The
// result is negative inside the hex. Outside, it measures to the line through a side, which near a
// corner is less than the true distance.
float DistanceToHex(Vec3 point, Vec3 center) {
    const Vec2 offset = glm::abs(Vec2(point.x - center.x, point.z - center.z));
    const float inner = HexUtility::HEX_DIR_X.x;
    return std::max(offset.x, glm::dot(offset, Vec2(0.5f, inner))) - inner * kWorldHexSize;
}

}  // namespace

// origin_ must be declared before step_, whose initialiser reads it. From west -60 to east 340 the
// step is 400 / 1600 = 0.25 units a pixel. step_.y is negative, as z falls towards the south while
// pixel rows grow.
MapPicture::MapPicture(const DataNode& frame, const Landscape& land)
    : land_(land),
      origin_(frame["west"].AsFloat(), frame["north"].AsFloat()),
      step_((Vec2(frame["east"].AsFloat(), frame["south"].AsFloat()) - origin_) / Vec2(kSize)) {
    if (step_.x <= 0 || step_.y >= 0) frame.Fail("east must be more than west, and north more than south");
}

Vec3 MapPicture::PointAt(Vec2 pixel) const {
    const Vec2 point = origin_ + pixel * step_;
    return {point.x, 0, point.y};
}

Vec2 MapPicture::PixelOf(Vec3 point) const {
    return (Vec2(point.x, point.z) - origin_) / step_;
}

void MapPicture::WriteLand(JobContext& job, const std::string& path, const Ground& ground, std::vector<Plant> plants,
                           const Engine::Image& plantSheet) const {
    Engine::Image picture(kSize.x, kSize.y);
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            // The half takes the middle of the pixel rather than its corner.
            const Vec3 point = PointAt(Vec2(x, y) + 0.5f);
            const bool onBridge = land_.IsBridgeWithin(kBridgeRadius, point);
            picture.At(x, y) = (onBridge ? Plank(point) : ground.ColorAt({point.x, point.z})).ToBytes();
        }
    }
    // From north to south, so that southern plants cover those behind them.
    std::ranges::stable_sort(plants, std::greater(), [](const Plant& plant) { return plant.position.z; });
    for (const Plant& plant : plants) {
        if (plant.size >= kSmallestPlant) DrawPlant(picture, plant, plantSheet);
    }
    job.Write(path + ".png", picture.ToPng());
    job.Write(path + ".sampling", Engine::TextureOptions{.mipmaps = true}.Encode());
}

void MapPicture::DrawPlant(Engine::Image& picture, const Plant& plant, const Engine::Image& plantSheet) const {
    const int side = static_cast<int>(plant.size * kPlantScale / step_.x);
    // The plant's foot is at the middle of the card's bottom edge. With size 4 and a step of 0.25,
    // side is 4 * 1.25 / 0.25 = 20, and the corner lies 10 pixels left of the foot and 20 above
    // it.
    const IVec2 corner = IVec2(PixelOf(plant.position)) - IVec2(side / 2, side);
    const Engine::Rect& cell = plant.picture->rect;
    for (int index = 0; index < side * side; ++index) {
        const IVec2 within(index % side, index / side), pixel = corner + within;
        if (!picture.Contains(pixel.x, pixel.y)) continue;
        const Color under = Color::FromBytes(picture.At(pixel.x, pixel.y));
        Color sum = Engine::kClear;
        for (int sample = 0; sample < kPlantSamples * kPlantSamples; ++sample) {
            const Vec2 offset = Vec2(sample % kPlantSamples, sample / kPlantSamples) / float(kPlantSamples);
            const IVec2 texel = cell.Min() + (Vec2(within) + offset) / float(side) * cell.Size();
            // Blending each sample over the background before averaging keeps the colour of clear
            // texels out of the plant's outline.
            sum = sum + Over(under, Color::FromBytes(plantSheet.At(texel.x, texel.y)));
        }
        picture.At(pixel.x, pixel.y) = (sum * (1.0f / (kPlantSamples * kPlantSamples))).ToBytes();
    }
}

void MapPicture::WriteAreas(JobContext& job, const std::string& path) const {
    AtlasBuilder atlas;
    for (const City& city : land_.Cities()) {
        const Vec3 castle = HexUtility::Hex2Position(city.castle);
        Engine::Bounds bounds{castle, castle};
        for (const Cell& cell : land_.Cells()) {
            if (cell.city == city.id) bounds.Encapsulate(cell.center);
        }
        // The top left has the greatest z. A hex's corners are kWorldHexSize from its centre, so
        // the margin takes in the outermost hexes whole.
        const IVec2 corner = PixelOf({bounds.min.x - kWorldHexSize, 0, bounds.max.z + kWorldHexSize});
        const IVec2 size = IVec2(PixelOf({bounds.max.x + kWorldHexSize, 0, bounds.min.z - kWorldHexSize})) - corner;
        Engine::Image area(size.x, size.y);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const float depth = DepthInArea(PointAt(Vec2(corner + IVec2(x, y)) + 0.5f), city.id);
                const float inside = glm::smoothstep(kEdgeFrom, kEdgeFrom + step_.x, depth);
                const float edge = 1 - glm::smoothstep(kEdgeTo, kEdgeTo + step_.x, depth);
                const float wash = kWash + kGlow * (1 - Engine::InverseLerp(kEdgeTo, kGlowTo, depth));
                // With a step of 0.25, depth 0.1 gives 0, 0.8 the full edge of 1, 2.55 a wash of
                // 0.34 + 0.2 * 0.5 = 0.44, and 4, the most DepthInArea returns, 0.34.
                area.At(x, y) = Engine::kWhite.WithAlpha(inside * std::max(edge, wash)).ToBytes();
            }
        }
        atlas.Add(std::move(area),
                  {.name = std::to_string(city.id), .trim = corner, .size = kSize, .pixelsPerUnit = kPixelsPerUnit});
    }
    atlas.Write(job, path, {.mipmaps = true});
}

std::vector<std::string> MapPicture::CityRows() const {
    std::vector<std::string> rows;
    for (const City& city : land_.Cities()) {
        const Vec2 pixel = PixelOf(HexUtility::Hex2Position(city.castle));
        // Pixel (1000, 600) gives ((1000 - 800) * 2, (600 - 750) * -2) = (400, 300).
        const Vec2 point = (pixel - Vec2(kSize) / 2.0f) * Vec2(kScreenUnitsPerPixel, -kScreenUnitsPerPixel);
        rows.push_back(fmt::format(R"({{"id":{},"x":{:.1f},"y":{:.1f}}})", city.id, point.x, point.y));
    }
    return rows;
}

float MapPicture::DepthInArea(Vec3 point, int city) const {
    const Cell* cell = land_.CellAt(point);
    if (!cell || cell->city != city) return 0;
    float depth = kGlowTo;
    for (const Vector2i hex : HexUtility::GetHexesInRing(cell->hex, 1)) {
        // A place beyond the map's edge counts as foreign land, so areas have an edge there too.
        // Its position comes from the address, as there is no cell to ask.
        const Cell* beside = land_.Find(hex);
        if (!beside || beside->city != city)
            depth = std::min(depth, DistanceToHex(point, HexUtility::Hex2Position(hex)));
    }
    return depth;
}

}  // namespace Bake::Level
