/*
 * Defines the JSON object as a hash map that keeps its keys in the order of insertion.
 */
#pragma once

#include <tsl/ordered_map.h>

#include "data/json/json_value.hpp"

namespace Pellix::CoreClasses {

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string.
struct JsonKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};

// Being a class and not an alias, it can be declared ahead of its definition.
class JsonObject : public tsl::ordered_map<std::string, JsonValue, JsonKeyHash, std::equal_to<>,
                                           std::allocator<std::pair<std::string, JsonValue>>,
                                           std::vector<std::pair<std::string, JsonValue>>> {};

}  // namespace Pellix::CoreClasses
