#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/base/math.hpp"

namespace Qv::TwoD {

// Finds the nearest of a figure's directions. Direction 0 faces +z, and they go clockwise seen from above.
class DirectionTools {
public:
    explicit DirectionTools(int maxDirection = 1);

    // In degrees, counter-clockwise from +x; 0 for an angle that is not within one turn of that.
    int GetDirection(float alpha) const;
    int GetDirection(float x, float z) const;
    int GetDirection(Engine::Vec3 source, Engine::Vec3 target) const;

private:
    int m_MaxDirection;
    // By sector, starting with the one after +x. Figures with as many directions share one list, which thousands of
    // them turning every frame read from the cache rather than each from a copy of its own.
    const std::vector<int>* m_DirectionArray;
};

// The direction of the last way asked for: a figure in a line is mostly asked the same way again. Bit for bit, because
// the signs of zeros choose between directions.
class DirectionMemo {
public:
    int Of(const DirectionTools& tools, float x, float z) {
        const std::array way{std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(z)};
        if (way != lastWay_ || last_ < 0) {
            lastWay_ = way;
            last_ = tools.GetDirection(x, z);
        }
        return last_;
    }
    // -1 before the first way, and after Forget.
    int last() const { return last_; }
    void Forget() { last_ = -1; }

private:
    std::array<uint32_t, 2> lastWay_ = {UINT32_MAX, UINT32_MAX};
    int last_ = -1;
};

}  // namespace Qv::TwoD
