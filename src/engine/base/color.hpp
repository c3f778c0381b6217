/*
 * Defines a colour as four floats for arithmetic and as four bytes for storage and text. Text goes
 * through the bytes in both directions, so a colour written with ToHex comes back rounded to steps
 * of 1/255.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.hpp"

namespace Engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Color32&) const = default;
};

// A display-space colour with straight alpha; white by default.
struct Color {
    // Nothing here keeps these within 0 to 1; sums and products may leave the range until ToBytes
    // clamps them.
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(Color32 bytes) {
        return {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f};
    }

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);

    Color32 ToBytes() const;
    Vec4 ToVec4() const { return {r, g, b, a}; }

    // "#RRGGBBAA", or "#RRGGBB" for an opaque colour.
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // The operators treat alpha like the other channels: kWhite + kWhite has alpha 2. WithAlpha
    // puts back the one wanted.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace Engine
