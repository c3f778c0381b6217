/*
 * Turns text into numbers, pieces, lower case and code points, and back to UTF-8. The number
 * parsers share one template that trims and then relies on std::from_chars. Lower-casing has a
 * short path for pure ASCII; other text is decoded, mapped and encoded again. Trim returns a view,
 * good only as long as the text it was given.
 */
#include "engine/base/text.hpp"

#include <cxxabi.h>
#include <locale.h>
#include <utf8.h>
#include <wctype.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace Engine {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus but no plus, so one plus is dropped here. "+-5" keeps its
    // plus and is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // Stopping before the end refuses "12x"; the last test refuses "inf" and "nan", which
    // std::from_chars reads as numbers.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // Each round cuts off what precedes the separator: "a,,b" gives "a" and "", and the rest, "b",
    // is added after the loop.
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` is found at once and consumes nothing, so without the first test the loop
    // would not end. Inserted text is not searched again: "aaa" with "aa" replaced by "a" gives
    // "aa".
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

char32_t ToLower(char32_t character) {
    if (character < 0x80) return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    // Made once and kept. Where the locale is not available, characters beyond ASCII stay as they
    // are.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? towlower_l(character, unicode) : character;
}

std::string ToLower(std::string_view text) {
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; })) {
        std::string lower(text);
        for (char& byte : lower) byte = static_cast<char>(ToLower(static_cast<char32_t>(byte)));
        return lower;
    }
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& character : characters) character = ToLower(character);
    return EncodeUtf8(characters);
}

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string characters;
    for (auto at = text.begin(); at != text.end();) {
        const auto damaged = utf8::find_invalid(at, text.end());
        utf8::unchecked::utf8to32(at, damaged, std::back_inserter(characters));
        if (damaged == text.end()) break;
        characters += kReplacement;
        // Skips the continuation bytes behind the damaged one, so E2 82 41 gives one U+FFFD and
        // then "A".
        at = std::find_if(damaged + 1, text.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        const bool valid = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
        utf8::unchecked::append(valid ? character : 0xFFFD, std::back_inserter(text));
    }
    return text;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    // Looking only before the first "<" keeps scopes inside template arguments out of it:
    // "A::Box<B::C>" gives "Box<B::C>".
    const size_t scope = name.substr(0, name.find('<')).rfind("::");
    return std::string(scope == name.npos ? name : name.substr(scope + 2));
}

}  // namespace Engine
