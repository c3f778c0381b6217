#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;

// Objects in order: the children of one object, or the roots of the scene. It reads like a vector of pointers.
// Taking an object out moves only those between it and the nearer end, so a pool that hands out the oldest of
// thousands of waiting instances, the first child of its object, shifts none of the others.
class Siblings {
public:
    using value_type = SceneObject*;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = SceneObject* const&;
    using const_reference = reference;
    using iterator = SceneObject* const*;
    using const_iterator = iterator;

    Siblings() = default;
    Siblings(const Siblings&) = default;
    Siblings& operator=(const Siblings&) = default;
    // The one moved from is left empty: its free slots went with the rest.
    Siblings(Siblings&& other) noexcept
        : slots_(std::exchange(other.slots_, {})), first_(std::exchange(other.first_, 0)) {}
    Siblings& operator=(Siblings&& other) noexcept {
        slots_ = std::exchange(other.slots_, {});
        first_ = std::exchange(other.first_, 0);
        return *this;
    }

    iterator begin() const { return slots_.data() + first_; }
    iterator end() const { return slots_.data() + slots_.size(); }
    size_t size() const { return slots_.size() - first_; }
    bool empty() const { return size() == 0; }
    SceneObject* operator[](size_t index) const { return begin()[index]; }
    SceneObject* at(size_t index) const {
        if (index >= size()) throw std::out_of_range("there is no sibling at that index");
        return begin()[index];
    }
    SceneObject* front() const { return *begin(); }
    SceneObject* back() const { return slots_.back(); }

    // A copy to walk while the tree changes.
    operator std::vector<SceneObject*>() const { return {begin(), end()}; }
    bool operator==(const std::vector<SceneObject*>& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

    // The index of the object, or size() when it is not among them.
    size_t IndexOf(const SceneObject* object) const;

    void PushBack(SceneObject* object) { slots_.push_back(object); }
    // At `index`, which must not be past the end.
    void Insert(size_t index, SceneObject* object);
    // Does nothing when the object is not among them.
    void Remove(const SceneObject* object);

private:
    // The objects are slots_[first_] onwards; the slots before are free.
    std::vector<SceneObject*> slots_;
    size_t first_ = 0;
};

}  // namespace Engine
