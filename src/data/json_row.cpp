/*
 * Hands each typed read to GetValue, with a fallback whose type matches the wanted result.
 */
#include "data/json_row.hpp"

namespace Orv::Data {

int JsonRow::Int(std::string_view key, int fallback) const {
    return GetValue(key, fallback);
}

float JsonRow::Float(std::string_view key) const {
    return GetValue(key, 0.0f);
}

bool JsonRow::Flag(std::string_view key, bool fallback) const {
    return GetValue(key, fallback);
}

std::string JsonRow::Text(std::string_view key, std::string_view fallback) const {
    // Copied so that the fallback is a std::string like the result.
    return GetValue(key, std::string(fallback));
}

}  // namespace Orv::Data
