#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One value for Format. Flags print as "True" and "False", floats with 7 significant digits and doubles with 15.
class FormatArg {
public:
    FormatArg(bool value) : value_(std::string_view(value ? "True" : "False")) {}
    FormatArg(std::integral auto value) : value_(static_cast<int64_t>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value)) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}

    std::string ToText(std::string_view pattern = {}) const;

private:
    std::variant<std::string_view, int64_t, float, double> value_;
};

std::string FormatList(std::string_view text, std::span<const FormatArg> args);

// Fills a text that is only known at run time, such as one from the string table. A field to fill is {index},
// {index:pattern} or {index,width:pattern}; "{{" and "}}" are braces. Whatever is malformed, or names an argument that
// was not given, is copied as it stands.
//
// Number patterns: "d2" (at least two digits), "f1" (one decimal), "n0" (the same with thousands separators), "x2"
// (hexadecimal), or a picture such as "0.00", "#,0.#" or "0%". Halves round away from zero.
template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(text, list);
}

// One value as Format prints it.
inline std::string ToText(FormatArg value, std::string_view pattern = {}) {
    return value.ToText(pattern);
}

}  // namespace Engine
