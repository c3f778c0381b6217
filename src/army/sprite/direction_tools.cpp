#include "army/sprite/direction_tools.hpp"

#include <algorithm>

namespace Qv::TwoD {

DirectionTools::DirectionTools(int maxDirection) : m_MaxDirection(std::max(maxDirection, 1)) {
    const int count = m_MaxDirection;
    for (int k = 0; k < count; ++k) m_DirectionArray.push_back((count / 4 - 1 - k + count) % count);
}

int DirectionTools::GetDirection(float alpha) const {
    const float step = 360.0f / static_cast<float>(m_MaxDirection);
    const float half = step * 0.5f;
    if (alpha < 0) alpha += 360;

    float lower = half;
    for (int k = 0; k < m_MaxDirection - 1; ++k, lower += step) {
        if (alpha >= lower && alpha < lower + step) return m_DirectionArray[k];
    }
    const bool aroundZero = (alpha >= 0 && alpha < half) || (alpha >= 360 - half && alpha < 360);
    return aroundZero ? m_DirectionArray.back() : 0;
}

int DirectionTools::GetDirection(float x, float z) const {
    const float alpha = std::atan2(z, x) * 57.29578f;
    // A hair below +x would round up to a full turn, which lies in no sector.
    return GetDirection(alpha + 360 == 360 ? 0 : alpha);
}

int DirectionTools::GetDirection(Engine::Vec3 source, Engine::Vec3 target) const {
    return GetDirection(target.x - source.x, target.z - source.z);
}

}  // namespace Qv::TwoD
