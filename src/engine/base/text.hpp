#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

// Strict and independent of the locale: surrounding blanks and a sign are allowed, "12x" and overflow are not.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

std::string_view Trim(std::string_view text);

// Empty pieces are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Lower case of UTF-8 text, character by character; damaged bytes become U+FFFD.
std::string ToLower(std::string_view text);
char32_t ToLower(char32_t character);

// Between UTF-8 and characters; what is not valid becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

// A type's name without its namespaces: "DataSystem" for Orv::DataSystem.
std::string ShortTypeName(const std::type_info& type);

}  // namespace Engine
