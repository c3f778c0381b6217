#pragma once

#include <vector>

#include "engine/base/math.hpp"

namespace Bake {

// A number for each pixel of a tiling picture, usually from 0 to 1. (0, 0) is the top left.
class Field {
public:
    // Calls `valueAt(pixel)` for each.
    template <class ValueAt>
    Field(Engine::IVec2 size, ValueAt valueAt) : size_(size) {
        values_.reserve(static_cast<size_t>(size.x) * size.y);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) values_.push_back(valueAt(Engine::IVec2(x, y)));
        }
    }

    // Wraps around at the edges.
    float At(Engine::IVec2 pixel) const {
        const Engine::IVec2 wrapped = (pixel % size_ + size_) % size_;
        return values_[static_cast<size_t>(wrapped.y) * size_.x + wrapped.x];
    }

    // Of the field as a surface whose value 1 lies `height` times the picture's width above its value 0:
    // x to the right, y up the picture, z out of it.
    Engine::Vec3 NormalAt(Engine::IVec2 pixel, float height) const {
        const float right = At(pixel + Engine::IVec2(1, 0)) - At(pixel - Engine::IVec2(1, 0));
        const float up = At(pixel - Engine::IVec2(0, 1)) - At(pixel + Engine::IVec2(0, 1));
        return glm::normalize(Engine::Vec3(Engine::Vec2(right, up) * (-height * size_.x / 2), 1));
    }

private:
    Engine::IVec2 size_;
    std::vector<float> values_;
};

}  // namespace Bake
