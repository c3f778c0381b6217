#include "bake/model/occlusion.hpp"

#include "bake/model/raster.hpp"

namespace Bake::Model {
namespace {

// A cell is finer than a pixel of the map at its closest zoom, so that a sliver that shows on the screen covers one.
constexpr float kCell = 0.02f;
constexpr int kMostCells = 1024;
// Around the model every 10 degrees, and from just above the horizon to straight down.
constexpr int kYaws = 36;
constexpr float kLowestPitch = 6;
constexpr int kPitchSteps = 12;
// A point that lies this little behind what covers it still counts as seen, so that faces which touch or nearly
// coincide both stay.
constexpr float kMargin = 0.01f;

// The model seen along one direction, without perspective: each cell keeps the nearest depth that a front face gives.
class View {
public:
    View(const Geometry& geometry, Vec3 toEye) : toEye_(toEye) {
        const Vec3 across = glm::normalize(glm::cross(std::abs(toEye.y) < 0.99f ? Engine::kUp : Engine::kRight, toEye));
        axes_ = glm::transpose(glm::mat3(across, glm::cross(toEye, across), -toEye));
        const Engine::Bounds bounds = BoundsOf(geometry, Mat4(axes_));
        const float cell = std::max(std::max(bounds.Size().x, bounds.Size().y) / float(kMostCells), kCell);
        axes_ /= cell;
        origin_ = bounds.min / cell;
        margin_ = kMargin / cell;
        depths_ = Grid<float>(IVec2(glm::ceil(Vec2(bounds.Size()) / cell)) + 1, kFarAway);
        for (const Triangle& triangle : geometry) {
            if (!Faces(triangle)) continue;
            Plot(triangle, [this](int x, int y, float z) { depths_.At(x, y) = std::min(depths_.At(x, y), z); });
        }
    }

    bool Faces(const Triangle& triangle) const { return glm::dot(triangle.Cross(), toEye_) > 0; }

    // Some cell that the triangle covers, or the cell of a corner or of the middle for one too thin to cover any, shows
    // it in front.
    bool Shows(const Triangle& triangle) const {
        bool shown = false;
        Plot(triangle, [&](int x, int y, float z) { shown = shown || IsInFront(x, y, z); });
        if (shown) return true;
        const Vec3 middle = (triangle.points[0] + triangle.points[1] + triangle.points[2]) / 3.0f;
        for (const Vec3& corner : triangle.points) {
            if (IsInFront(ToMap(glm::mix(corner, middle, 0.1f)))) return true;
        }
        return IsInFront(ToMap(middle));
    }

private:
    Vec3 ToMap(Vec3 point) const { return axes_ * point - origin_; }

    template <class Plotter>
    void Plot(const Triangle& triangle, Plotter plot) const {
        const auto& [a, b, c] = triangle.points;
        Rasterize(ToMap(a), ToMap(b), ToMap(c), depths_.size, plot);
    }

    bool IsInFront(int x, int y, float z) const { return z <= depths_.At(x, y) + margin_; }
    bool IsInFront(Vec3 at) const {
        const int x = int(std::floor(at.x)), y = int(std::floor(at.y));
        return depths_.Contains(x, y) && IsInFront(x, y, at.z);
    }

    Vec3 toEye_;
    glm::mat3 axes_;
    Vec3 origin_;
    float margin_ = 0;
    Grid<float> depths_;
};

}  // namespace

std::vector<bool> SeenFromAbove(const Geometry& geometry) {
    std::vector<bool> seen(geometry.size(), false);
    if (geometry.empty()) return seen;
    for (int step = 0; step <= kPitchSteps; ++step) {
        const float pitch = glm::radians(glm::mix(kLowestPitch, 90.0f, float(step) / float(kPitchSteps)));
        const float height = std::sin(pitch), reach = step == kPitchSteps ? 0 : std::cos(pitch);
        const int yaws = step == kPitchSteps ? 1 : kYaws;
        for (int yaw = 0; yaw < yaws; ++yaw) {
            const float angle = glm::radians(360.0f * float(yaw) / float(yaws));
            const View view(geometry, Vec3(reach * std::sin(angle), height, reach * std::cos(angle)));
            for (size_t i = 0; i < geometry.size(); ++i) {
                if (!seen[i] && view.Faces(geometry[i]) && view.Shows(geometry[i])) seen[i] = true;
            }
        }
    }
    return seen;
}

}  // namespace Bake::Model
