#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Pellix::CoreClasses {

// What a conversion throws.
struct FormatError : std::runtime_error {
    using runtime_error::runtime_error;
};
struct OverflowError : std::runtime_error {
    using runtime_error::runtime_error;
};
struct InvalidCastError : std::runtime_error {
    using runtime_error::runtime_error;
};

class JsonValue;
using JsonList = std::vector<JsonValue>;

// Keeps its keys in the order of their first appearance; see json_object.hpp.
class JsonObject;

// One value of a raw JSON tree. Copies of a list or an object share it, so a write through one is seen by all.
class JsonValue {
public:
    JsonValue() = default;
    JsonValue(bool value) : value_(value) {}
    JsonValue(std::integral auto value) : value_(static_cast<int64_t>(value)) {}
    JsonValue(double value) : value_(value) {}
    JsonValue(const char* value) : value_(std::string(value)) {}
    JsonValue(std::string_view value) : value_(std::string(value)) {}
    JsonValue(std::string value) : value_(std::move(value)) {}

    static JsonValue NewList();
    static JsonValue NewObject();

    // Null for a text that is not JSON. A number with a point or an exponent, or beyond 64 bits, is a double.
    static JsonValue Parse(std::string_view text);

    // Compact JSON text.
    std::string Serialize() const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsContainer() const { return List() || Object(); }

    // The value when it is a bool, an int64_t, a double or a std::string respectively.
    template <class T>
    const T* If() const {
        return std::get_if<T>(&value_);
    }
    JsonList* List() const { return Shared<JsonList>(); }
    JsonObject* Object() const { return Shared<JsonObject>(); }

    // The value under a key; none when this is no object or lacks the key.
    JsonValue* Find(std::string_view key) const;

    // "null", "flag", "integer", "double", "text", "list" or "dictionary".
    std::string_view KindName() const;

    // The standard conversions. Doubles round half to even; texts must be wholly a number, or "true" or "false".
    // Null, lists and objects are an InvalidCastError.
    int ToInt() const;
    int64_t ToInt64() const;
    float ToFloat() const;
    double ToDouble() const;
    bool ToFlag() const;
    std::string ToText() const;

private:
    template <class T>
    T* Shared() const {
        const auto* shared = std::get_if<std::shared_ptr<T>>(&value_);
        return shared ? shared->get() : nullptr;
    }

    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<JsonList>,
                 std::shared_ptr<JsonObject>>
        value_;
};

}  // namespace Pellix::CoreClasses
