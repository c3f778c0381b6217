/*
 * Makes view and projection matrices, and culls boxes with the six planes that Frustum::Of reads
 * out of projection times view.
 */
#include "engine/render/projection.hpp"

#include <glm/ext/matrix_clip_space.hpp>

namespace Engine {

Mat4 ViewMatrix(Vec3 eye, Quat rotation) {
    return glm::inverse(Trs(eye, rotation, {1, 1, -1}));
}

Mat4 Orthographic(float left, float right, float bottom, float top, float near, float far) {
    return glm::orthoRH_NO(left, right, bottom, top, near, far);
}

Mat4 Perspective(float verticalDegrees, float aspect, float near, float far) {
    // Half the height of the near plane: 90 degrees with near at 0.5 gives 0.5.
    const float top = near * std::tan(verticalDegrees * kDegToRad / 2);
    return glm::frustumRH_NO(-top * aspect, top * aspect, -top, top, near, far);
}

Frustum Frustum::Of(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int side = 0; side < 6; ++side) {
        // A point is inside when -w <= x <= w, and likewise for y and z; row 3 plus or minus row 0
        // gives the left and right planes.
        const Vec4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
        const float length = glm::length(Vec3(plane));
        frustum.planes[side] = {Vec3(plane) / length, plane.w / length};
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    const Vec3 center = bounds.Center(), extent = bounds.Size() * 0.5f;
    for (const Plane& plane : planes) {
        // The dot product is the box's reach along the normal: a centre at -2 with a reach of 1 is
        // wholly behind.
        if (plane.DistanceTo(center) + glm::dot(glm::abs(plane.normal), extent) < 0) return false;
    }
    return true;
}

}  // namespace Engine
