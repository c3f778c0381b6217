/*
 * Turns river courses into rows of overlapping decals, and gives the trough's height both as a
 * picture and at a point in the world. Lay cuts each course into short pieces and puts one turned
 * decal on each. PaintTrough and HeightAt share TroughHeight, so the picture and the measured
 * height agree.
 */
#include "bake/terrain/rivers.hpp"

#include "bake/terrain/heights.hpp"

namespace Bake::Rivers {

using namespace Engine;

namespace {

// In world units.
constexpr float kDecalSize = 10;
constexpr float kPieceLength = 1.4f;
constexpr float kHalfWaterWidth = 1.4f;

constexpr float kBed = 0.32f;
constexpr float kBankCurve = 1.95f;
constexpr int kTextureSize = 64;

// From the trough's middle, with x along it.
float TroughHeight(Vec2 offset) {
    const float distance = glm::length(Vec2(std::max(std::abs(offset.x) - kPieceLength / 2, 0.0f), offset.y));
    return std::min(kBed + (Heights::kSeaLevel - kBed) * std::pow(distance / kHalfWaterWidth, kBankCurve), 1.0f);
}

// Points along the course, a piece's length apart, and its end.
std::vector<Vec2> EvenSteps(const RiverCourse& course) {
    if (course.empty()) return {};
    std::vector<Vec2> steps;
    // How far into the current stretch the next step lies; the remainder carries over a bend. Two
    // stretches of length 2 give steps at 0, 1.4, 2.8 and the end, 4. A repeated point makes a
    // stretch of length 0, which the loop skips, so nothing is divided by zero.
    float next = 0;
    for (size_t i = 1; i < course.size(); ++i) {
        const float length = glm::distance(course[i - 1], course[i]);
        for (; next < length; next += kPieceLength) steps.push_back(Lerp(course[i - 1], course[i], next / length));
        next -= length;
    }
    steps.push_back(course.back());
    return steps;
}

}  // namespace

RiverDecalJsonData Lay(const std::vector<RiverCourse>& courses) {
    RiverDecalJsonData rivers;
    for (const RiverCourse& course : courses) {
        const std::vector<Vec2> steps = EvenSteps(course);
        // A course of one point has a single step, and so lays no decal.
        for (size_t i = 1; i < steps.size(); ++i) {
            const Vec2 middle = (steps[i - 1] + steps[i]) / 2.0f, along = steps[i] - steps[i - 1];
            rivers.data.push_back({.Position = {middle.x, 0, middle.y},
                                   .Scale = kDecalSize,
                                   .Rotate = std::atan2(along.y, along.x) * kRadToDeg,
                                   .UV = {0, 0, 1, 1}});
        }
    }
    return rivers;
}

Image PaintTrough() {
    Image picture(kTextureSize, kTextureSize);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const float height = TroughHeight(((Vec2(x, y) + 0.5f) / float(kTextureSize) - 0.5f) * kDecalSize);
            picture.At(x, y) = Color{height, height, height}.ToBytes();
        }
    }
    return picture;
}

float HeightAt(const RiverDecalJsonData::River& decal, Vec2 point) {
    const Vec2 offset = point - Vec2(decal.Position.x, decal.Position.z);
    // This circle of radius 5 leaves no visible edge, since the trough has already risen to 1
    // there.
    if (glm::dot(offset, offset) > kDecalSize * kDecalSize / 4) return 1;
    return TroughHeight(Turned(offset, -decal.Rotate));
}

}  // namespace Bake::Rivers
