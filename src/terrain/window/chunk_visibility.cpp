/*
 * Tests a sphere around each quarter of the window's chunks against the main camera's six planes.
 * UpdataFrustum refreshes the planes and UpdateChunkVisible then tests with them, so a new view
 * counts only when they run in that order. The result is kept twice, as a list for drawing and as
 * bits for single lookups, both relative to the last pivot.
 */
#include "terrain/window/chunk_visibility.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scene_object.hpp"
#include "terrain/window/chunk_window.hpp"
#include "world/hex/chunk_utility.hpp"

using namespace Engine;

namespace {

constexpr int kQuadrants = 4;
// About half the diagonal of a quarter 25 units wide, so the sphere reaches its corners.
constexpr float kQuadrantRadius = 17.675f;
constexpr size_t kPlaneCount = 6;

}  // namespace

bool ChunkVisibility::IsInSide(Vec3 position, float radius, std::span<const Vec4> planes) {
    // The dot product is the signed distance to the plane. A centre 10 units behind still passes
    // with a radius of 17.675, because part of the sphere may be in front.
    const auto isBehind = [&](Vec4 plane) { return glm::dot(plane, Vec4(position, 1)) < -radius; };
    return planes.size() == kPlaneCount && std::ranges::none_of(planes, isBehind);
}

void ChunkVisibility::UpdataFrustum() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 position = camera->Object().Position();
    if (Approximately(position, lastCameraPosition_) && Screen::Size() == lastScreenSize_) return;
    lastCameraPosition_ = position;
    lastScreenSize_ = Screen::Size();
    planes_.clear();
    const Frustum frustum = camera->GetFrustum();
    for (const Plane& plane : frustum.planes) planes_.emplace_back(plane.normal, plane.distance);
}

void ChunkVisibility::UpdateChunkVisible(Vector2i pivot) {
    pivot_ = pivot;
    visible_.reset();
    quadrants_.clear();
    for (int column = 0; column < ChunkWindow::kSide; ++column) {
        for (int row = 0; row < ChunkWindow::kSide; ++row) {
            for (int quadrant = 0; quadrant < kQuadrants; ++quadrant) {
                const Vector3i key{pivot.x + column, pivot.y + row, quadrant};
                if (!IsInSide(ChunkUtility::GetChunkPosition(key, kWorldChunkSize), kQuadrantRadius, planes_)) continue;
                visible_.set(IndexOf(key));
                quadrants_.push_back(key);
            }
        }
    }
}

bool ChunkVisibility::IsChunkVisible(Vector3i key) const {
    // The range checks come before the bit is read, because a key outside the window would give an
    // index that belongs to another quarter or to none.
    return ChunkWindow::Holds(pivot_, {key.x, key.y}) && key.z >= 0 && key.z < kQuadrants && visible_[IndexOf(key)];
}

size_t ChunkVisibility::IndexOf(Vector3i key) const {
    // With four chunks a side, column 1, row 2, quadrant 3 gives (1 x 4 + 2) x 4 + 3 = 27. The
    // highest is 63, which just fits the 64 bits.
    return ((key.x - pivot_.x) * ChunkWindow::kSide + (key.y - pivot_.y)) * kQuadrants + key.z;
}
