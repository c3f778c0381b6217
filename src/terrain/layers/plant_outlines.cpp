#include "terrain/layers/plant_outlines.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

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

PlantOutlines::Outline PlantOutlines::Around(const std::vector<Vec4>& cover) {
    if (cover.empty()) return {0.5f, 0.5f, std::vector<Vec2>(kRows, Vec2(0.5f))};
    Outline outline;
    float lowest = 0.5f, highest = 0.5f;
    for (const Vec4& cell : cover) {
        lowest = std::min(lowest, cell.y);
        highest = std::max(highest, cell.w);
    }
    outline.lowest = Down(lowest);
    outline.highest = Up(highest);

    // Each band between two rows spans what lies in it; a row spans both bands beside it, so that the straight
    // edges between rows enclose each band.
    std::vector<Vec2> bands(kRows - 1, Vec2(1, 0));
    for (int band = 0; band + 1 < kRows; ++band) {
        const float bottom = RowV(band, outline.lowest, outline.highest) - kBandSlack;
        const float top = RowV(band + 1, outline.lowest, outline.highest) + kBandSlack;
        for (const Vec4& cell : cover) {
            if (cell.w < bottom || cell.y > top) continue;
            bands[band] = {std::min(bands[band].x, cell.x), std::max(bands[band].y, cell.z)};
        }
    }
    for (int row = 0; row < kRows; ++row) {
        Vec2 span(1, 0);
        for (const int band : {row - 1, row}) {
            if (band < 0 || band + 1 >= kRows || bands[band].x > bands[band].y) continue;
            span = {std::min(span.x, bands[band].x), std::max(span.y, bands[band].y)};
        }
        outline.rows.push_back(span.x > span.y ? Vec2(0.5f) : Vec2(Down(span.x), Up(span.y)));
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
