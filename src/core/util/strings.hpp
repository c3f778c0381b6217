#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace StringExtensionMethods {

// The compact form of an amount: "999", "12.3K", "7.6M", "2B". Negative amounts are written in full.
std::string GeneralFormat(int64_t value);
inline std::string GeneralFormat(int value) {
    return GeneralFormat(int64_t{value});
}

// With digit groups and at most one decimal.
std::string GeneralFormat(float value);

// With digit groups: "7,654,321".
std::string N0Format(int64_t value);

// "99+" from 100 up.
std::string Max99Format(int value);

std::string RemoveNewLine(std::string_view text);

// True when either text ends, or starts, with the other.
bool CustomEndsWith(std::string_view a, std::string_view b);
bool CustomStartsWith(std::string_view a, std::string_view b);

}  // namespace StringExtensionMethods

namespace StringTools {

std::string MergeStringArray(std::span<const std::string> texts, std::string_view link);

}  // namespace StringTools
