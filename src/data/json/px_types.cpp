/*
 * Converts colours and vectors to text and back, and gives run-time types a readable name and new
 * instances. Both vector readers share one template that takes the number of components from the
 * vector type. A reader builds its error in a local lambda, so every rejection quotes the whole
 * text.
 */
#include "data/json/px_types.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <charconv>

#include "data/json/json_value.hpp"
#include "engine/base/format.hpp"
#include "engine/base/text.hpp"

namespace Pellix::CoreClasses {
namespace {

// Trimming lets a digit beside a blank pass, so " F" gives 15; an empty pair or a leftover
// character gives none.
std::optional<uint8_t> ParseHexPair(std::string_view text, size_t offset) {
    const std::string_view pair = Engine::Trim(text.substr(offset, 2));
    uint8_t value = 0;
    const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
    if (error != std::errc() || end != pair.data() + pair.size()) return {};
    return value;
}

template <class Vector>
Vector ParseVector(std::string_view text) {
    const auto fail = [text] { return FormatError(fmt::format("\"{}\" is not a vector", text)); };
    if (text.size() < 2) throw fail();
    // Drops the outer characters without checking that they are brackets. The test above keeps an
    // empty text from making substr throw std::out_of_range.
    std::string inner(text.substr(1, text.size() - 2));
    std::ranges::replace_if(inner, [](char letter) { return letter == '(' || letter == ')'; }, ',');
    const std::vector<std::string> parts = Engine::Split(inner, ',');
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) {
        // Too few parts fail like an unreadable one; parts beyond the vector's length are ignored.
        const std::optional<float> component = i < std::ssize(parts) ? Engine::ParseFloat(parts[i]) : std::nullopt;
        if (!component) throw fail();
        vector[i] = *component;
    }
    return vector;
}

}  // namespace

std::string PxType::FullName() const {
    // The demangled name comes from malloc, hence std::free; it is null on failure, and the raw
    // name serves then.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : info.name();
}

std::shared_ptr<PxBaseClass> PxTypes::TryNewByType(const PxType& type) {
    try {
        // Thrown inside the try, so a missing creator is logged like a constructor that throws.
        if (!type.create) throw std::logic_error(type.FullName() + " cannot be made without arguments");
        return type.create();
    } catch (...) {
        LogException(std::current_exception());
        return nullptr;
    }
}

bool PxTypes::ImplementsMethod(const PxType* type, std::string_view name) {
    return type && std::ranges::find(type->methods, name) != type->methods.end();
}

std::string PxTypes::ColorToHex(Engine::Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

Engine::Color PxTypes::HexToColor(std::string_view text) {
    const auto fail = [text] { return FormatError(fmt::format("\"{}\" is not a colour", text)); };
    if (text.size() != 6 && text.size() < 8) throw fail();
    const auto red = ParseHexPair(text, 0), green = ParseHexPair(text, 2), blue = ParseHexPair(text, 4);
    if (!red || !green || !blue) throw fail();
    // Six digits leave the last pair empty, so alpha is 255: "FF8000" gives 255, 128, 0, 255.
    return Engine::Color::FromBytes({*red, *green, *blue, ParseHexPair(text, 6).value_or(255)});
}

std::string PxTypes::Vector2ToString(Engine::Vec2 vector) {
    return Engine::Format("({0},{1})", vector.x, vector.y);
}

std::string PxTypes::Vector3ToString(Engine::Vec3 vector) {
    return Engine::Format("({0},{1},{2})", vector.x, vector.y, vector.z);
}

Engine::Vec2 PxTypes::StringToVector2(std::string_view text) {
    return ParseVector<Engine::Vec2>(text);
}

Engine::Vec3 PxTypes::StringToVector3(std::string_view text) {
    return ParseVector<Engine::Vec3>(text);
}

}  // namespace Pellix::CoreClasses
