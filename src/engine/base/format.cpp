/*
 * Fills run-time text with values and prints numbers by pattern. FormatList scans the text and
 * hands each braced field to Fill, which picks the argument, prints it through FormatArg::ToText
 * and pads it. A number with a known pattern becomes a Decimal and a Layout, which Print joins;
 * without one it takes a plain general form. Failure travels back as an empty optional, and
 * FormatList then copies the brace literally.
 */
#include "engine/base/format.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/text.hpp"

namespace Engine {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kWidestField = 99;

// A number as decimal digits, so that rounding acts on what a reader would see and not on the binary fraction.
struct Decimal {
    static Decimal Of(int64_t value) {
        // The sign is cut from the text instead of negating the value, because the lowest int64_t
        // has no positive counterpart.
        const std::string digits = std::to_string(value).substr(value < 0 ? 1 : 0);
        return {value < 0, digits, static_cast<int>(digits.size())};
    }

    // Reads the digits out of scientific notation: 123.5 with 7 digits prints as "1.235000e+02",
    // giving digits "1235000" and point 2 + 1 = 3. The value must be finite and `significant` at
    // least 2, or the text lacks the parts that are cut out here.
    static Decimal Of(double value, int significant) {
        const std::string text = fmt::format("{:.{}e}", std::abs(value), significant - 1);
        const size_t exponent = text.find('e');
        return {value < 0, text[0] + text.substr(2, exponent - 2), *ParseInt(text.substr(exponent + 1)) + 1};
    }

    // Positions outside the stored digits read as '0', which lets Round drop trailing digits and
    // lets point be negative, as for 0.05.
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    // Rounds half away from zero on the decimal digits: 2.675 to two decimals keeps "267", sees a
    // 5 and becomes "268".
    void Round(int decimals) {
        const int kept = point + decimals;
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0), '0');
        if (!up) return;
        // Trailing nines turn into zeros, which need not be stored. If nothing but nines is left,
        // or no digit at all, the carry makes a new leading 1: 9.99 to one decimal becomes "1"
        // with point 2, read as 10.0.
        const size_t carried = digits.find_last_not_of('9');
        if (carried == digits.npos) {
            digits = "1";
            ++point;
        } else {
            digits.resize(carried + 1);
            ++digits.back();
        }
    }

    bool negative = false;
    std::string digits;
    // How many digits stand before the decimal point.
    int point = 0;
};

// The recipe for printing a number. The prefix and suffix are views into the pattern, which must
// outlive the layout.
struct Layout {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    std::string_view prefix, suffix;
};

std::string Print(Decimal number, const Layout& layout) {
    number.Round(layout.maxDecimals);
    std::string whole, decimals;
    for (int i = 0; i < number.point; ++i) whole += number.DigitAt(i);
    for (int i = 0; i < layout.maxDecimals; ++i) decimals += number.DigitAt(number.point + i);

    // For a zero whole part this erases everything, so minWhole alone decides whether a 0 shows:
    // 0.5 prints as ".5" with "#.0" and as "0.5" with "0.0".
    whole.erase(0, whole.find_first_not_of('0'));
    while (std::ssize(decimals) > layout.minDecimals && decimals.back() == '0') decimals.pop_back();
    // Tested after rounding, so that -0.04 with "f1" prints "0.0" without a minus sign.
    const bool zero = whole.empty() && decimals.find_first_not_of('0') == decimals.npos;
    whole.insert(0, std::max<ptrdiff_t>(layout.minWhole - std::ssize(whole), 0), '0');
    // Works from the right, so positions still to come are not shifted: "1234567" becomes
    // "1234,567", then "1,234,567". Padding zeros are already in and get grouped too.
    for (ptrdiff_t at = std::ssize(whole) - 3; layout.grouped && at > 0; at -= 3) whole.insert(at, 1, ',');

    return fmt::format("{}{}{}{}{}{}", number.negative && !zero ? "-" : "", layout.prefix, whole,
                       decimals.empty() ? "" : ".", decimals, layout.suffix);
}

// A pattern of one letter and an optional count, such as "d2".
struct Lettered {
    char letter;
    std::optional<int> count;
};

// The limit of three characters keeps the count at 99 or less.
std::optional<Lettered> ReadLettered(std::string_view pattern) {
    if (pattern.empty() || pattern.size() > 3 || !std::isalpha(static_cast<unsigned char>(pattern[0]))) return {};
    if (pattern.find_first_not_of("0123456789", 1) != pattern.npos) return {};
    return Lettered{pattern[0], ParseInt(pattern.substr(1))};
}

// None when the pattern asks for nothing that we know.
std::optional<Layout> ReadLayout(std::string_view pattern) {
    if (const std::optional<Lettered> lettered = ReadLettered(pattern)) {
        const int decimals = lettered->count.value_or(2);
        switch (std::tolower(lettered->letter)) {
            case 'd':
                return Layout{.minWhole = std::max(lettered->count.value_or(1), 1)};
            case 'f':
                return Layout{1, decimals, decimals};
            case 'n':
                return Layout{1, decimals, decimals, true};
            default:
                return std::nullopt;
        }
    }

    // Splits a picture from the literal text around it: "$#,0.0#%" has the prefix "$", the picture
    // "#,0.0#" and the suffix "%", so at least one whole digit, one to two decimals and grouping.
    const size_t first = pattern.find_first_of("0#.");
    if (first == pattern.npos) return std::nullopt;
    const size_t end = std::min(pattern.find_first_not_of("0#.,", first), pattern.size());
    const std::string_view picture = pattern.substr(first, end - first);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view decimals = picture.substr(std::min(whole.size() + 1, picture.size()));
    return Layout{.minWhole = static_cast<int>(std::ranges::count(whole, '0')),
                  .minDecimals = static_cast<int>(decimals.rfind('0') + 1),
                  .maxDecimals = static_cast<int>(decimals.size()),
                  .grouped = whole.find(',') != whole.npos,
                  .prefix = pattern.substr(0, first),
                  .suffix = pattern.substr(end)};
}

std::string PrintPatterned(Decimal number, const Layout& layout) {
    // Moving the point multiplies by 100 without another binary rounding: 0.125 with "0%" becomes
    // 12.5 and prints "13%".
    if (layout.suffix.find('%') != layout.suffix.npos) number.point += 2;
    return Print(std::move(number), layout);
}

std::string PrintInteger(int64_t value, std::string_view pattern) {
    if (const std::optional<Lettered> lettered = ReadLettered(pattern)) {
        // The letter's case sets the case of the digits. A negative value prints as a sign and
        // magnitude: -255 gives "-ff".
        if (lettered->letter == 'x') return fmt::format("{:0{}x}", value, lettered->count.value_or(1));
        if (lettered->letter == 'X') return fmt::format("{:0{}X}", value, lettered->count.value_or(1));
    }
    const std::optional<Layout> layout = ReadLayout(pattern);
    return layout ? PrintPatterned(Decimal::Of(value), *layout) : std::to_string(value);
}

std::string PrintReal(double value, int significant, std::string_view pattern) {
    // These have no digits to take apart, so they must be dealt with before Decimal::Of; the
    // pattern is ignored.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (const std::optional<Layout> layout = ReadLayout(pattern)) {
        return PrintPatterned(Decimal::Of(value, significant), *layout);
    }
    // The test for zero also catches negative zero, which would otherwise print as "-0".
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, significant);
}

// `inside` is what stands between a field's braces, such as "0:d2".
std::optional<std::string> Fill(std::string_view inside, std::span<const FormatArg> args) {
    const std::string_view head = inside.substr(0, inside.find(':'));
    const std::string_view pattern = inside.substr(std::min(head.size() + 1, inside.size()));
    const size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    // No comma means width 0, while a comma without a readable number makes the whole field
    // malformed.
    const std::optional<int> width = comma == head.npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(args)) return std::nullopt;
    if (!width || *width < -kWidestField || *width > kWidestField) return std::nullopt;

    const std::string text = args[*index].ToText(pattern);
    if (*width == 0) return text;
    // Counts decoded characters instead of bytes, so accented text lines up. A positive width
    // aligns right, a negative one left.
    const std::string padding(std::max<ptrdiff_t>(std::abs(*width) - std::ssize(DecodeUtf8(text)), 0), ' ');
    return *width > 0 ? padding + text : text + padding;
}

}  // namespace

std::string FormatArg::ToText(std::string_view pattern) const {
    if (const auto* integer = std::get_if<int64_t>(&value_)) return PrintInteger(*integer, pattern);
    if (const auto* single = std::get_if<float>(&value_)) return PrintReal(*single, kFloatDigits, pattern);
    if (const auto* real = std::get_if<double>(&value_)) return PrintReal(*real, kDoubleDigits, pattern);
    return std::string(std::get<std::string_view>(value_));
}

std::string FormatList(std::string_view text, std::span<const FormatArg> args) {
    std::string result;
    while (!text.empty()) {
        // A doubled brace consumes two characters but, like any plain character, emits one.
        size_t used = text.starts_with("{{") || text.starts_with("}}") ? 2 : 1;
        std::optional<std::string> filled;
        if (const size_t close = text[0] == '{' && used == 1 ? text.find('}') : text.npos; close != text.npos) {
            filled = Fill(text.substr(1, close - 1), args);
            // A field that can't be filled consumes just its opening brace, so a valid field
            // further on is still found. Filled text is appended without being scanned again.
            if (filled) used = close + 1;
        }
        result += filled ? std::string_view(*filled) : text.substr(0, 1);
        text.remove_prefix(used);
    }
    return result;
}

}  // namespace Engine
