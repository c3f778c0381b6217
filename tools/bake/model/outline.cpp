#include "bake/model/outline.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace Bake::Model {
namespace {

using DVec2 = glm::dvec2;

// The directions that a side may face; a side is the line that touches the hull from that direction.
constexpr int kDirections = 256;
// An outline that saves less of the rectangle than this is not worth a line in the atlas.
constexpr double kLeastSaving = 0.03;
constexpr double kHair = 1e-4;
constexpr double kTurn = 2 * std::numbers::pi;

struct Box {
    DVec2 min, max;
};

double Cross(DVec2 o, DVec2 a, DVec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<DVec2> Hull(std::vector<DVec2> points) {
    std::ranges::sort(points, [](DVec2 a, DVec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<DVec2> hull(2 * points.size());
    size_t count = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], points[i]) <= 0) --count;
        hull[count++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = count + 1; i-- > 0;) {
        while (count >= lower && Cross(hull[count - 2], hull[count - 1], points[i]) <= 0) --count;
        hull[count++] = points[i];
    }
    hull.resize(count - 1);
    return hull;
}

// A filtered read at a point meets the pixels whose centres lie less than one pixel away along each axis, so a pixel
// that is not wholly transparent shows within the square of two pixels around its centre. What of that lies within
// `kept` is drawn today and must stay within the outline. Within each row only the outermost such pixels can reach the
// hull.
std::vector<DVec2> ReachWithin(const Engine::Image& image, const Engine::Rect& kept) {
    std::vector<DVec2> points;
    const auto clampX = [&](double x) { return std::clamp(x, double(kept.x), double(kept.Max().x)); };
    for (int y = int(kept.y) - 1; y <= int(kept.Max().y); ++y) {
        std::optional<int> first, last;
        for (int x = int(kept.x) - 1; x <= int(kept.Max().x); ++x) {
            if (!image.Contains(x, y) || image.At(x, y).a == 0) continue;
            if (!first) first = x;
            last = x;
        }
        const double top = std::max(y - 0.5, double(kept.y)), bottom = std::min(y + 1.5, double(kept.Max().y));
        if (!first || top >= bottom) continue;
        for (const double x : {clampX(*first - 0.5), clampX(*last + 1.5)}) {
            points.emplace_back(x, top);
            points.emplace_back(x, bottom);
        }
    }
    return points;
}

struct Side {
    DVec2 normal;
    double reach;
};

std::optional<DVec2> Meet(const Side& a, const Side& b) {
    const double determinant = a.normal.x * b.normal.y - a.normal.y * b.normal.x;
    if (std::abs(determinant) < 1e-9) return std::nullopt;
    return DVec2(a.reach * b.normal.y - b.reach * a.normal.y, a.normal.x * b.reach - b.normal.x * a.reach) /
           determinant;
}

class Fitting {
public:
    using Facing = std::array<int, 4>;
    using Corners = std::array<DVec2, 4>;

    // `angles` ascending, from 0 to a full turn.
    Fitting(const std::vector<DVec2>& hull, const Engine::Rect& kept, double beyond, std::vector<double> angles)
        : bounds_{DVec2(kept.x, kept.y) - beyond, DVec2(kept.Max().x, kept.Max().y) + beyond},
          angles_(std::move(angles)) {
        for (const double angle : angles_) {
            Side& side = sides_.emplace_back(Side{{std::cos(angle), std::sin(angle)}, -1e30});
            for (const DVec2 point : hull) side.reach = std::max(side.reach, glm::dot(point, side.normal));
            // A hair outside, so that rounding never moves a side inwards.
            side.reach += kHair;
        }
    }

    int Count() const { return int(angles_.size()); }

    // The corners of the outline whose sides face those directions in turn, or none when it does not close or goes
    // too far.
    std::optional<Corners> CornersOf(const Facing& facing) const {
        Corners corners;
        for (int i = 0; i < 4; ++i) {
            const double turn = std::fmod(angles_[facing[(i + 1) % 4]] - angles_[facing[i]] + 2 * kTurn, kTurn);
            if (turn < 1e-6 || turn > kTurn / 2 - 1e-6) return std::nullopt;
            const std::optional<DVec2> corner = Meet(sides_[facing[i]], sides_[facing[(i + 1) % 4]]);
            if (!corner || glm::any(glm::lessThan(*corner, bounds_.min)) ||
                glm::any(glm::greaterThan(*corner, bounds_.max))) {
                return std::nullopt;
            }
            corners[i] = *corner;
        }
        return corners;
    }

    static double Area(const Corners& corners) {
        double twice = 0;
        for (int i = 0; i < 4; ++i) twice += Cross({}, corners[i], corners[(i + 1) % 4]);
        return std::abs(twice) / 2;
    }

private:
    Box bounds_;
    std::vector<double> angles_;
    std::vector<Side> sides_;
};

// The sides turn, one alone, two opposite ones or all four together, by the step that most shrinks the outline, until
// none does.
std::optional<Fitting::Corners> Turned(const std::vector<DVec2>& hull, const Engine::Rect& kept, double reach,
                                       Fitting::Facing facing) {
    std::vector<double> angles(kDirections);
    for (int direction = 0; direction < kDirections; ++direction) angles[direction] = kTurn * direction / kDirections;
    const Fitting fitting(hull, kept, reach, std::move(angles));
    constexpr std::array<std::array<bool, 4>, 7> kMoves{
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}}};
    std::optional<Fitting::Corners> best = fitting.CornersOf(facing);
    for (bool better = best.has_value(); better;) {
        better = false;
        Fitting::Facing chosen = facing;
        for (const auto& move : kMoves) {
            for (int step = 1; step < kDirections; ++step) {
                Fitting::Facing tried = facing;
                for (int i = 0; i < 4; ++i) tried[i] = move[i] ? (tried[i] + step) % kDirections : tried[i];
                const std::optional<Fitting::Corners> corners = fitting.CornersOf(tried);
                if (!corners || Fitting::Area(*corners) >= Fitting::Area(*best) - 1e-9) continue;
                best = corners, chosen = tried, better = true;
            }
        }
        facing = chosen;
    }
    return best;
}

// Of the outlines whose sides lie along edges of the hull or upright, the least.
std::optional<Fitting::Corners> Flush(const std::vector<DVec2>& hull, const Engine::Rect& kept, double reach) {
    DVec2 middle(0);
    for (const DVec2 point : hull) middle += point / double(hull.size());
    std::vector<double> angles{0, kTurn / 4, kTurn / 2, kTurn * 3 / 4};
    for (size_t i = 0; i < hull.size(); ++i) {
        const DVec2 along = hull[(i + 1) % hull.size()] - hull[i];
        DVec2 normal(along.y, -along.x);
        if (glm::dot(normal, middle - hull[i]) > 0) normal = -normal;
        angles.push_back(std::fmod(std::atan2(normal.y, normal.x) + kTurn, kTurn));
    }
    // Nearly equal directions give nearly equal outlines.
    std::ranges::sort(angles);
    const auto [from, to] = std::ranges::unique(angles, [](double a, double b) { return b - a < kTurn / kDirections; });
    angles.erase(from, to);
    const Fitting fitting(hull, kept, reach, std::move(angles));
    std::optional<Fitting::Corners> best;
    const int count = fitting.Count();
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            for (int c = b + 1; c < count; ++c) {
                for (int d = c + 1; d < count; ++d) {
                    const std::optional<Fitting::Corners> corners = fitting.CornersOf({a, b, c, d});
                    if (corners && (!best || Fitting::Area(*corners) < Fitting::Area(*best))) best = corners;
                }
            }
        }
    }
    return best;
}

}  // namespace

std::vector<Engine::Vec2> TightOutline(const Engine::Image& image, const Engine::Rect& kept, float reach) {
    const std::vector<DVec2> hull = Hull(ReachWithin(image, kept));
    if (hull.size() < 3) return {};
    std::optional<Fitting::Corners> corners =
        Turned(hull, kept, reach, {0, kDirections / 4, kDirections / 2, kDirections * 3 / 4});
    if (const std::optional<Fitting::Corners> flush = Flush(hull, kept, reach)) {
        if (!corners || Fitting::Area(*flush) < Fitting::Area(*corners)) corners = flush;
    }
    if (!corners || Fitting::Area(*corners) > double(kept.width * kept.height) * (1 - kLeastSaving)) return {};
    std::vector<Engine::Vec2> outline;
    for (const DVec2 corner : *corners) outline.emplace_back(corner);
    return outline;
}

}  // namespace Bake::Model
