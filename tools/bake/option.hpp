#pragma once

#include "engine/io/fields.hpp"

namespace Bake {

// The value under a key that a source may leave out. Throws DataError for one of the wrong kind.
template <class T>
T Option(const Engine::DataNode& map, std::string_view key, T fallback) {
    const Engine::DataNode* node = map.Find(key);
    return node && !node->IsNull() ? Engine::ReadAs<T>(*node) : fallback;
}

}  // namespace Bake
