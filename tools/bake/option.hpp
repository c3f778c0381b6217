#pragma once

#include "engine/io/fields.hpp"

namespace Bake {

// The value under a key that a source may leave out. Throws DataError for one of the wrong kind.
template <class T>
T Option(const Engine::DataNode& map, std::string_view key, T fallback) {
    const Engine::DataNode* node = map.Find(key);
    return node && !node->IsNull() ? Engine::ReadAs<T>(*node) : fallback;
}

// Likewise for a size: one number for a square, or [width, height].
inline Engine::IVec2 SizeOption(const Engine::DataNode& map, std::string_view key, int fallback, int largest) {
    const Engine::DataNode* node = map.Find(key);
    if (!node) return Engine::IVec2(fallback);
    const Engine::IVec2 size = node->IsList() ? Engine::ReadAs<Engine::IVec2>(*node) : Engine::IVec2(node->AsInt());
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > largest) node->Fail("this is out of range");
    return size;
}

}  // namespace Bake
