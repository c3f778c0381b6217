/*
 * Converts colours between float channels and hexadecimal text, with four bytes as the step
 * between the two in both directions.
 */
#include "engine/base/color.hpp"

#include <fmt/format.h>

#include <charconv>

namespace Engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t digits = text.size() <= 4 ? 1 : 2;
    uint8_t channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        // Parsing stops at the first character that is no hex digit, so an end pointer short of
        // the full width rejects "1G" as well as "G1".
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return std::nullopt;
        // A short digit stands for itself doubled: "8" gives 8 * 0x11 = 0x88.
        if (digits == 1) channels[i] *= 0x11;
    }
    return FromBytes({channels[0], channels[1], channels[2], channels[3]});
}

Color32 Color::ToBytes() const {
    // NaN fails the comparison and becomes 0; 0.5 gives 127.5 + 0.5 = 128.
    const auto byte = [](float value) { return static_cast<uint8_t>(value > 0 ? Clamp01(value) * 255 + 0.5f : 0); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

std::string Color::ToHex() const {
    const Color32 bytes = ToBytes();
    const std::string opaque = fmt::format("#{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
    return bytes.a == 255 ? opaque : fmt::format("{}{:02X}", opaque, bytes.a);
}

}  // namespace Engine
