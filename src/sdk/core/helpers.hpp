#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrel::SDK::inline Foundation {

// Keeps the order of insertion, on which the signatures depend.
using TextMap = tsl::ordered_map<std::string, std::string>;

namespace StringHelper {

inline bool IsEmpty(std::optional<std::string_view> text) {
    return !text || text->empty();
}

inline bool IsEquals(std::optional<std::string_view> left, std::optional<std::string_view> right) {
    return left == right;
}

}  // namespace StringHelper

namespace DictionaryExtend {

// A key that `dest` has keeps its place and takes the new value.
void AddAll(TextMap& dest, const TextMap& src);

}  // namespace DictionaryExtend

// Texts are UTF-8.
namespace URLEncodeHelper {

std::string EscapeURL(std::string_view text);
std::string Encode(std::string_view text);
// True for the characters that stay as they are.
bool IsReverseChar(char c);
std::string ByteToHex(uint8_t b);

}  // namespace URLEncodeHelper

namespace MD5Helper {

// 32 lower-case digits; empty, and logged, on a failure.
std::string GetMd5String(std::string_view text);

}  // namespace MD5Helper

namespace DateTimeHelper {

// Whole Unix seconds.
int64_t GetNowTimeStamp();

}  // namespace DateTimeHelper
}  // namespace Ostrel::SDK::inline Foundation
