#include "army/sprite/direction_tools.hpp"

#include <algorithm>
#include <map>

namespace Qv::TwoD {

namespace {

// The list for that many directions, made the first time it is asked for. It lasts as long as the program.
const std::vector<int>& ListFor(int count) {
    static auto* const lists = new std::map<int, const std::vector<int>>;
    auto known = lists->find(count);
    if (known == lists->end()) {
        std::vector<int> list;
        for (int k = 0; k < count; ++k) list.push_back((count / 4 - 1 - k + count) % count);
        known = lists->emplace(count, std::move(list)).first;
    }
    return known->second;
}

}  // namespace

DirectionTools::DirectionTools(int maxDirection)
    : m_MaxDirection(std::max(maxDirection, 1)), m_DirectionArray(&ListFor(m_MaxDirection)) {}

int DirectionTools::GetDirection(float alpha) const {
    const float step = 360.0f / static_cast<float>(m_MaxDirection);
    const float half = step * 0.5f;
    if (alpha < 0) alpha += 360;

    float lower = half;
    for (int k = 0; k < m_MaxDirection - 1; ++k, lower += step) {
        if (alpha >= lower && alpha < lower + step) return (*m_DirectionArray)[k];
    }
    const bool aroundZero = (alpha >= 0 && alpha < half) || (alpha >= 360 - half && alpha < 360);
    return aroundZero ? m_DirectionArray->back() : 0;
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
