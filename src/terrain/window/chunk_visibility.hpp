#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.hpp"
#include "world/hex/hex_types.hpp"

// Which quarters of the window's chunks the main camera sees.
class ChunkVisibility {
public:
    // Each plane is (normal, distance). False unless there are six.
    static bool IsInSide(Engine::Vec3 position, float radius, std::span<const Engine::Vec4> planes);

    // Only a camera that has moved, or a resized screen, gives new planes; turning and zooming do not.
    void UpdataFrustum();
    void UpdateChunkVisible(Vector2i pivot);

    // False outside the window.
    bool IsChunkVisible(Vector3i key) const;
    // By column, then row, then quadrant.
    std::span<const Vector3i> VisibleQuadrants() const { return quadrants_; }

private:
    size_t IndexOf(Vector3i key) const;

    std::vector<Engine::Vec4> planes_;
    Engine::Vec3 lastCameraPosition_;
    Engine::IVec2 lastScreenSize_;
    Vector2i pivot_;
    std::bitset<64> visible_;
    std::vector<Vector3i> quadrants_;
};
