#pragma once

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
    // By sector, starting with the one after +x.
    std::vector<int> m_DirectionArray;
};

}  // namespace Qv::TwoD
