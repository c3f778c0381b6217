#include "engine/scene/siblings.hpp"

#include <algorithm>

namespace Engine {

size_t Siblings::IndexOf(const SceneObject* object) const {
    // The one wanted is most often near an end: the newest, or the oldest of a pool's waiting instances.
    const iterator objects = begin();
    for (size_t low = 0, high = size(); low < high; ++low) {
        if (objects[--high] == object) return high;
        if (objects[low] == object) return low;
    }
    return size();
}

void Siblings::Insert(size_t index, SceneObject* object) {
    if (first_ > 0 && index < size() / 2) {
        --first_;
        std::move(slots_.begin() + static_cast<std::ptrdiff_t>(first_ + 1),
                  slots_.begin() + static_cast<std::ptrdiff_t>(first_ + 1 + index),
                  slots_.begin() + static_cast<std::ptrdiff_t>(first_));
        slots_[first_ + index] = object;
    } else {
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(first_ + index), object);
    }
}

void Siblings::Remove(const SceneObject* object) {
    const size_t index = IndexOf(object);
    if (index == size()) return;
    const auto at = slots_.begin() + static_cast<std::ptrdiff_t>(first_ + index);
    if (index < size() / 2) {
        std::move_backward(slots_.begin() + static_cast<std::ptrdiff_t>(first_), at, at + 1);
        slots_[first_++] = nullptr;
    } else {
        slots_.erase(at);
    }
    // The free slots are given back once they outnumber the objects, which keeps every removal's share of that
    // copying constant.
    constexpr size_t kFewSlots = 32;
    if (first_ >= kFewSlots && first_ >= size()) {
        slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    } else if (empty()) {
        slots_.clear();
        first_ = 0;
    }
}

}  // namespace Engine
