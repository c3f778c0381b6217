#include "terrain/layers/plant_outlines.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <optional>

#include "engine/base/log.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

using Engine::Vec2;
using Engine::Vec4;

namespace {

// The table holds edges in 255ths; the shader reads them exactly so.
constexpr float kSteps = 255;
// The mip levels are worked out with less rounding than the graphics processor does.
constexpr float kRounding = 0.02f;
// A band of rows takes in what lies this close to it.
constexpr float kBandSlack = 0.002f;

float Down(float value) {
    return std::floor(std::clamp(value, 0.0f, 1.0f) * kSteps) / kSteps;
}

float Up(float value) {
    return std::ceil(std::clamp(value, 0.0f, 1.0f) * kSteps) / kSteps;
}

uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(value * kSteps));
}

PlantOutlines::Outline WholeCard() {
    return {0, 1, std::vector<Vec2>(PlantOutlines::kRows, Vec2(0, 1))};
}

}  // namespace

PlantOutlines::PlantOutlines(const Engine::Image& sheet) {
    const Engine::IVec2 size = sheet.Size();
    if (size.x <= 0 || size.y <= 0 || !std::has_single_bit(unsigned(size.x)) ||
        !std::has_single_bit(unsigned(size.y))) {
        if (size.x > 0)
            Engine::Log::Warning("The plant sheet is {} x {}: its plants draw on whole cards", size.x, size.y);
        return;
    }
    size_ = size;
    std::vector<float>& base = levels_.emplace_back(size_t(size.x) * size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) base[size_t(size.y - 1 - y) * size.x + x] = sheet.At(x, y).a / 255.0f;
    }
    // Each level averages two by two texels of the one before, as the graphics processor makes them.
    for (Engine::IVec2 from = size; int(levels_.size()) < kCardLevels && (from.x > 1 || from.y > 1);) {
        const Engine::IVec2 to = glm::max(from / 2, Engine::IVec2(1));
        const std::vector<float>& upper = levels_.back();
        std::vector<float> lower(size_t(to.x) * to.y);
        for (int y = 0; y < to.y; ++y) {
            for (int x = 0; x < to.x; ++x) {
                float sum = 0;
                for (const int dy : {0, 1}) {
                    for (const int dx : {0, 1}) {
                        sum +=
                            upper[size_t(std::min(2 * y + dy, from.y - 1)) * from.x + std::min(2 * x + dx, from.x - 1)];
                    }
                }
                lower[size_t(y) * to.x + x] = sum / 4;
            }
        }
        levels_.push_back(std::move(lower));
        from = to;
    }
}

PlantOutlines::~PlantOutlines() = default;
PlantOutlines::PlantOutlines(PlantOutlines&&) noexcept = default;
PlantOutlines& PlantOutlines::operator=(PlantOutlines&&) noexcept = default;

float PlantOutlines::RowV(int row, float lowest, float highest) {
    constexpr int middle = kRows / 2;
    const auto mix = [](float a, float b, float t) { return a * (1 - t) + b * t; };
    return row < middle ? mix(lowest, 0.5f, float(row) / middle) : mix(0.5f, highest, float(row - middle) / middle);
}

float PlantOutlines::LineOf(Vec4 uv) {
    auto found = std::ranges::find(pictures_, uv);
    if (found == pictures_.end()) {
        AddPicture(uv);
        found = pictures_.end() - 1;
    }
    return float((found - pictures_.begin()) * kLinesPerPicture);
}

void PlantOutlines::AddPicture(Vec4 uv) {
    pictures_.push_back(uv);
    table_.reset();
    const auto usable = [&](int level) { return level < int(levels_.size()) && uv.z > 0 && uv.w > 0; };
    lines_.push_back(usable(kShadowLevel) ? Around(Cover(uv, kShadowLevel, 1e-6f)) : WholeCard());
    std::vector<Vec4> seen;
    for (int level = 0; level < kCardLevels; ++level) {
        if (!usable(level)) {
            lines_.push_back(WholeCard());
            continue;
        }
        const std::vector<Vec4> cover = Cover(uv, level, kCardAlpha - kRounding);
        seen.insert(seen.end(), cover.begin(), cover.end());
        lines_.push_back(Around(seen));
    }
    lines_.push_back(WholeCard());
}

std::vector<Vec4> PlantOutlines::Cover(Vec4 uv, int level, float least) const {
    const Engine::IVec2 size = glm::max(size_ / (1 << level), Engine::IVec2(1));
    const std::vector<float>& alpha = levels_[level];
    const Vec2 texel = 1.0f / Vec2(size);
    // A bilinear sample mixes the four texels whose middles lie within one texel of it.
    const Engine::IVec2 first = glm::max(Engine::IVec2(glm::floor(Vec2(uv.x, uv.y) / texel)) - 2, Engine::IVec2(0));
    const Engine::IVec2 last = glm::min(Engine::IVec2(glm::ceil(Vec2(uv.x + uv.z, uv.y + uv.w) / texel)) + 2, size - 1);
    std::vector<Vec4> cover;
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            if (alpha[size_t(y) * size.x + x] < least) continue;
            const Vec2 low = (Vec2(x - 0.5f, y - 0.5f) * texel - Vec2(uv.x, uv.y)) / Vec2(uv.z, uv.w);
            const Vec2 high = (Vec2(x + 1.5f, y + 1.5f) * texel - Vec2(uv.x, uv.y)) / Vec2(uv.z, uv.w);
            if (high.x <= 0 || high.y <= 0 || low.x >= 1 || low.y >= 1) continue;
            cover.emplace_back(glm::max(low, Vec2(0)), glm::min(high, Vec2(1)));
        }
    }
    return cover;
}

namespace {

// Where a cell's side lies within a band: at what share of the band's height, and how far across.
struct SidePoint {
    float t, x;
};

// A straight edge keeps all the points to its right when it keeps the corners of their hull on its side: the rest can
// go.
std::vector<SidePoint> NearestHull(std::vector<SidePoint> points) {
    std::ranges::sort(points, {}, [](const SidePoint& point) { return std::pair(point.t, point.x); });
    std::vector<SidePoint> hull;
    for (const SidePoint& point : points) {
        if (!hull.empty() && hull.back().t == point.t) continue;
        while (hull.size() >= 2) {
            const SidePoint& a = hull[hull.size() - 2];
            const SidePoint& b = hull.back();
            if ((b.t - a.t) * (point.x - a.x) - (b.x - a.x) * (point.t - a.t) > 0) break;
            hull.pop_back();
        }
        hull.push_back(point);
    }
    return hull;
}

// The left edges of the three rows, with the middle one at `middle`, that leave out the most of two bands while the
// straight edges between rows keep every point of each band to their right; none when the middle edge cuts a point.
std::optional<std::array<float, 3>> LeftEdges(float middle, const std::array<std::vector<SidePoint>, 2>& bands) {
    // The lowest and the highest edge, each as far right as the points of its band allow.
    float outer[2] = {1, 1};
    for (int band = 0; band < 2; ++band) {
        for (const SidePoint& point : bands[band]) {
            // The share of the band's height from its row at the middle.
            const float fromMiddle = band == 0 ? 1 - point.t : point.t;
            if (fromMiddle < 1e-6f) {
                if (middle > point.x) return std::nullopt;
                continue;
            }
            outer[band] = std::min(outer[band], middle + (point.x - middle) / fromMiddle);
        }
    }
    if (outer[0] < 0 || outer[1] < 0) return std::nullopt;
    return std::array{Down(outer[0]), middle, Down(outer[1])};
}

// The best left edges of an outline of three rows.
std::array<float, 3> FitLeft(const std::array<std::vector<SidePoint>, 2>& bands, std::array<float, 2> heights) {
    std::array<float, 3> best{0, 0, 0};
    float most = -1;
    for (int step = 0; step <= int(kSteps); ++step) {
        const std::optional<std::array<float, 3>> edges = LeftEdges(float(step) / kSteps, bands);
        if (!edges) continue;
        const float left = heights[0] * ((*edges)[0] + (*edges)[1]) + heights[1] * ((*edges)[1] + (*edges)[2]);
        if (left > most) most = left, best = *edges;
    }
    return best;
}

}  // namespace

PlantOutlines::Outline PlantOutlines::Around(const std::vector<Vec4>& cells) {
    if (cells.empty()) return {0.5f, 0.5f, std::vector<Vec2>(kRows, Vec2(0.5f))};
    // The cells of one line of texels, from the leftmost one's left side to the rightmost one's right.
    std::map<std::pair<float, float>, Vec2> lines;
    auto line = lines.end();
    for (const Vec4& cell : cells) {
        // The cells of a line mostly follow one another.
        if (line == lines.end() || line->first != std::pair(cell.y, cell.w))
            line = lines.try_emplace({cell.y, cell.w}, cell.x, cell.z).first;
        line->second = {std::min(line->second.x, cell.x), std::max(line->second.y, cell.z)};
    }
    std::vector<Vec4> cover;
    for (const auto& [heights, sides] : lines) cover.emplace_back(sides.x, heights.first, sides.y, heights.second);
    Outline outline;
    float lowest = 0.5f, highest = 0.5f;
    for (const Vec4& cell : cover) {
        lowest = std::min(lowest, cell.y);
        highest = std::max(highest, cell.w);
    }
    outline.lowest = Down(lowest);
    outline.highest = Up(highest);

    // Each band between two rows holds the sides of the cells that lie in it, or this close to it, and its rows' edges
    // are the straight lines that keep them all inside and leave out the most. A band without height keeps them at
    // both of its rows.
    static_assert(kRows == 3, "the edges are fitted to a middle row and the two beside it");
    std::array<std::vector<SidePoint>, 2> lefts, rights;
    std::array<float, 2> heights{};
    for (int band = 0; band + 1 < kRows; ++band) {
        const float bottom = RowV(band, outline.lowest, outline.highest);
        const float top = RowV(band + 1, outline.lowest, outline.highest);
        heights[band] = top - bottom;
        for (const Vec4& cell : cover) {
            if (cell.w < bottom - kBandSlack || cell.y > top + kBandSlack) continue;
            const float low = std::clamp(cell.y, bottom, top), high = std::clamp(cell.w, bottom, top);
            const auto share = [&](float v) { return top - bottom > 1e-6f ? (v - bottom) / (top - bottom) : 0.0f; };
            for (const float t : top - bottom > 1e-6f ? std::array{share(low), share(high)} : std::array{0.0f, 1.0f}) {
                lefts[band].push_back({t, cell.x});
                rights[band].push_back({t, 1 - cell.z});
            }
        }
    }
    for (auto* side : {&lefts, &rights}) {
        for (std::vector<SidePoint>& points : *side) points = NearestHull(std::move(points));
    }
    const std::array<float, 3> left = FitLeft(lefts, heights), mirrored = FitLeft(rights, heights);
    for (int row = 0; row < kRows; ++row) {
        float from = left[row], to = 1 - mirrored[row];
        // A row beside a band that holds nothing may have its edges pass each other: anywhere between them keeps both
        // bands' points inside.
        if (from > to) from = to = (from + to) / 2;
        outline.rows.emplace_back(Down(from), Up(to));
    }
    return outline;
}

const std::shared_ptr<Engine::Texture>& PlantOutlines::Table() {
    if (table_ || lines_.empty()) return table_;
    const int height = int(lines_.size());
    Engine::Image image(kRows + 1, height);
    for (int line = 0; line < height; ++line) {
        // The texture's first line is the picture's bottom row.
        const int y = height - 1 - line;
        const Outline& outline = lines_[line];
        image.At(0, y) = {Byte(outline.lowest), Byte(outline.highest), 0, 255};
        for (int row = 0; row < kRows; ++row) {
            image.At(row + 1, y) = {Byte(outline.rows[row].x), Byte(outline.rows[row].y), 0, 255};
        }
    }
    table_ =
        std::make_shared<Engine::Texture>(std::move(image), Engine::TextureOptions{.filter = Engine::Filter::Nearest});
    return table_;
}
