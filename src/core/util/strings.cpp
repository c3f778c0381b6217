/*
 * Turns numbers into short display texts and offers small helpers for comparing, cleaning and
 * joining strings. The functions keep no state and return new strings, leaving their input as it
 * was.
 */
#include "core/util/strings.hpp"

#include <cmath>

#include "engine/base/format.hpp"

namespace StringExtensionMethods {

std::string GeneralFormat(int64_t value) {
    struct Unit {
        double size;
        std::string_view pattern;
    };
    constexpr Unit kUnits[] = {{1e9, "0.#B"}, {1e6, "0.#M"}, {1e3, "0.#K"}};
    // Slightly less than a hundredth, so that an exact half rounds down: 1050 is "1K".
    constexpr double kHundredth = 0.01f;

    // The largest unit comes first, so 2,500,000 is counted in millions and not in thousands.
    // Amounts below 1000, negative ones included, reach 1 in no unit and fall through.
    for (const Unit& unit : kUnits) {
        const double units = static_cast<double>(value) / unit.size;
        // 12,345 is 12.345 thousands; the floor of 1234.5 is 1234, which scales back to just under
        // 12.34 and prints as "12.3K".
        if (units >= 1) return Engine::ToText(std::floor(units * 100) * kHundredth, unit.pattern);
    }
    return std::to_string(value);
}

std::string GeneralFormat(float value) {
    return Engine::Format("{0:#,0.#}", value);
}

std::string N0Format(int64_t value) {
    return Engine::ToText(value, "N0");
}

std::string Max99Format(int value) {
    return value < 100 ? std::to_string(value) : "99+";
}

std::string RemoveNewLine(std::string_view text) {
    std::string line(text);
    // Nothing takes the place of a line break, so "a\r\nb" becomes "ab".
    std::erase_if(line, [](char character) { return character == '\r' || character == '\n'; });
    return line;
}

bool CustomEndsWith(std::string_view a, std::string_view b) {
    // An empty text matches any other, since every string ends with the empty one.
    return a.ends_with(b) || b.ends_with(a);
}

bool CustomStartsWith(std::string_view a, std::string_view b) {
    return a.starts_with(b) || b.starts_with(a);
}

}  // namespace StringExtensionMethods

std::string StringTools::MergeStringArray(std::span<const std::string> texts, std::string_view link) {
    std::string merged;
    // The link precedes each text but the first, empty texts included: "a", "" and "c" joined by
    // "," give "a,,c".
    for (size_t i = 0; i < texts.size(); ++i) merged.append(i > 0 ? link : std::string_view()).append(texts[i]);
    return merged;
}
