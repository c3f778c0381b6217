#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.hpp"

namespace Engine {
class Image;
class Texture;
}  // namespace Engine

// Tight outlines around the pictures of a plant sheet, so that a card or a shadow covers only the pixels that its
// picture can show. Every pixel left out would have been discarded by the card's alpha test or have drawn a shadow
// of no opacity, so the plants look exactly as on whole cards.
//
// An outline has kRows rows across the card, from its lowest visible v to 0.5 and on to its highest; the row at 0.5
// lets a swaying card bend there as before. Each row spans from its left to its right edge. The rows of all outlines
// lie in a table texture, one outline to a line: its first texel holds the lowest and highest v, the next kRows the
// left and right edges, all rounded outwards. A picture has one line for its shadow, then one for its card at each
// mip level up to kCardLevels - 1, each of which holds the card's pixels at that level and below, then the whole card.
class PlantOutlines {
public:
    // Each band between two rows is drawn as two triangles. Past three rows, the pixels that a tighter outline
    // leaves out save less than the rasterizer spends on the triangles' edges.
    static constexpr int kRows = 3;
    // The plant shader counts as many.
    static constexpr int kCardLevels = 6;
    static constexpr int kLinesPerPicture = kCardLevels + 2;

    // The card's alpha test, and what the shadow reads: the picture's alpha at a fixed coarse level.
    static constexpr float kCardAlpha = 0.3f;
    static constexpr int kShadowLevel = 2;

    // Whole cards for every picture when the sheet is empty or its sides are not powers of two.
    explicit PlantOutlines(const Engine::Image& sheet);
    ~PlantOutlines();
    PlantOutlines(PlantOutlines&&) noexcept;
    PlantOutlines& operator=(PlantOutlines&&) noexcept;

    // The first line of the picture at `uv` (corner and size on the sheet), which is added the first time.
    float LineOf(Engine::Vec4 uv);

    // Made anew after a picture was added.
    const std::shared_ptr<Engine::Texture>& Table();

    // Outlines in the units of the card, [0, 1] on both sides: for one line, kRows pairs of left and right edges
    // after the lowest and highest v.
    struct Outline {
        float lowest = 0, highest = 1;
        std::vector<Engine::Vec2> rows;
    };
    const std::vector<Outline>& Lines() const { return lines_; }

    // The v of a row, as the vertex shader places it.
    static float RowV(int row, float lowest, float highest);

private:
    void AddPicture(Engine::Vec4 uv);
    // The cells in which the alpha of a level can reach `least`, as rectangles in the card's units.
    std::vector<Engine::Vec4> Cover(Engine::Vec4 uv, int level, float least) const;
    static Outline Around(const std::vector<Engine::Vec4>& cells);

    // The alpha of each mip level, rows from the bottom.
    std::vector<std::vector<float>> levels_;
    Engine::IVec2 size_{0};
    std::vector<Engine::Vec4> pictures_;
    std::vector<Outline> lines_;
    std::shared_ptr<Engine::Texture> table_;
};
