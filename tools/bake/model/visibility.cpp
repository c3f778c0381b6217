#include "bake/model/visibility.hpp"

#include "bake/model/raster.hpp"

namespace Bake::Model {
namespace {

constexpr float kWidest = 21.0f / 9;
// Reaches a little beyond the edges of the screen.
constexpr float kMargin = 1.1f;
// Lines across and down the screen; neighbours are about 5° apart.
constexpr int kAcross = 17, kDown = 9;

// Without perspective, looking along `line`: x and y in cells, z in world units.
struct View {
    View(Vec3 line, float cellSize) {
        const Vec3 across = glm::normalize(glm::cross(Engine::kUp, line));
        axes = glm::transpose(glm::mat3(across / cellSize, glm::cross(line, across) / cellSize, line));
    }

    Vec3 operator()(Vec3 point) const { return axes * point - origin; }

    glm::mat3 axes;
    Vec3 origin{0};
};

}  // namespace

std::vector<Vec3> SightLines(int directions) {
    const float down = std::tan(kMapCameraFieldOfView / 2 * Engine::kDegToRad) * kMargin, across = down * kWidest;
    std::vector<Vec3> lines;
    for (int turn = 0; turn < directions; ++turn) {
        // Turning the model one way is as turning the camera the other.
        const Engine::Quat camera = Engine::FromEuler(kMapCameraPitch, -360.0f / float(directions) * float(turn), 0);
        for (int y = 0; y < kDown; ++y) {
            for (int x = 0; x < kAcross; ++x) {
                const Vec2 at = Vec2(float(x) / (kAcross - 1), float(y) / (kDown - 1)) * 2.0f - 1.0f;
                lines.push_back(camera * glm::normalize(Vec3(at.x * across, at.y * down, 1)));
            }
        }
    }
    return lines;
}

std::vector<bool> Seen(const Geometry& geometry, const std::vector<Vec3>& lines, float cellSize, float tolerance) {
    std::vector<bool> seen(geometry.size(), false);
    std::vector<std::array<Vec3, 3>> corners(geometry.size());
    for (const Vec3& line : lines) {
        View view(line, cellSize);
        const Engine::Bounds bounds = BoundsOf(geometry, Mat4(view.axes));
        view.origin = Vec3(glm::floor(Vec2(bounds.min)) - 1.0f, 0);
        Grid<float> nearest(IVec2(glm::ceil(Vec2(bounds.max) - Vec2(view.origin))) + 1, kFarAway);
        // Faces that look away from the eye are not drawn, and hide nothing.
        std::vector<size_t> facing;
        for (size_t i = 0; i < geometry.size(); ++i) {
            if (glm::dot(geometry[i].Cross(), line) >= 0) continue;
            facing.push_back(i);
            for (int corner = 0; corner < 3; ++corner) corners[i][corner] = view(geometry[i].points[corner]);
        }
        for (const size_t i : facing) {
            const auto& [a, b, c] = corners[i];
            Rasterize(a, b, c, nearest.size,
                      [&](int x, int y, float z) { nearest.At(x, y) = std::min(nearest.At(x, y), z); });
        }
        for (const size_t i : facing) {
            if (seen[i]) continue;
            const auto& [a, b, c] = corners[i];
            bool front = false;
            Rasterize(a, b, c, nearest.size,
                      [&](int x, int y, float z) { front = front || z <= nearest.At(x, y) + tolerance; });
            seen[i] = front;
        }
    }
    return seen;
}

}  // namespace Bake::Model
