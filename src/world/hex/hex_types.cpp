/*
 * Formats integer vectors as text in parentheses, such as (3,-1) or (1,-2,1).
 */
#include "world/hex/hex_types.hpp"

#include <fmt/format.h>

std::string Vector2i::ToString() const {
    return fmt::format("({0},{1})", x, y);
}

std::string Vector3i::ToString() const {
    return fmt::format("({0},{1},{2})", x, y, z);
}
