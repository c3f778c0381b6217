#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <initializer_list>

namespace IntExtensionMethods {

constexpr bool IsEven(int value) {
    return (value & 1) == 0;
}

constexpr bool IsOdd(int value) {
    return !IsEven(value);
}

// 0 counts as positive.
constexpr bool IsPositive(int value) {
    return value >= 0;
}

// True when `boxed` holds an int of that value.
inline bool Is(int value, const std::any& boxed) {
    const int* number = std::any_cast<int>(&boxed);
    return number && *number == value;
}

// The high and the low half.
constexpr int16_t FirstShort(int32_t value) {
    return static_cast<int16_t>(value >> 16);
}

constexpr int16_t SecondShort(int32_t value) {
    return static_cast<int16_t>(value);
}

constexpr int32_t FirstInt(int64_t value) {
    return static_cast<int32_t>(value >> 32);
}

constexpr int32_t SecondInt(int64_t value) {
    return static_cast<int32_t>(value);
}

// True when the two have any bit in common. Either may be an integer or an enumeration.
template <class Value, class Flag>
constexpr bool HasFlag(Value value, Flag flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

template <class Value, class Flag = int>
constexpr bool HasFlags(Value value, std::initializer_list<Flag> flags) {
    return std::any_of(flags.begin(), flags.end(), [value](Flag flag) { return HasFlag(value, flag); });
}

// The next and the previous index of a cycle of `count`.
constexpr int IterateUp(int i, int count) {
    return i < count - 1 ? i + 1 : 0;
}

constexpr int IterateDown(int i, int count) {
    return i > 0 ? i - 1 : count - 1;
}

}  // namespace IntExtensionMethods
