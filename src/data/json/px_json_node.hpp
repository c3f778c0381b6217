#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/json/json_value.hpp"
#include "data/json/px_types.hpp"
#include "engine/base/format.hpp"

namespace Pellix::CoreClasses {

// An enumeration is stored by the names of its members, which it makes known with a function beside it:
//
//     std::span<const PxEnumMember> PxEnumMembers(MyEnum);
//
// Without one, and for a value without a name, its number stands in.
struct PxEnumMember {
    std::string_view name;
    int value;
};

// A view of a list or an object in a raw JSON tree. It keeps the tree alive and never copies it, so several nodes
// may view one tree and see each other's writes.
class PxJsonNode : public PxBaseClass {
public:
    // Only the creation of missing keys is gated: an existing key can be written through any node.
    enum class Permissions { READONLY = 0, MODIFIABLE = 1, CREATABLE = 2 };

    PxJsonNode() = default;
    virtual ~PxJsonNode() = default;

    // A node without a tree when `tree` is neither a list nor an object.
    template <class T>
    static std::shared_ptr<T> CreateFromJson(const JsonValue& tree, Permissions permissions) {
        auto node = std::make_shared<T>();
        node->Attach(PxType::Of<T>(), tree, permissions);
        return node;
    }

    // The empty text counts as "{}".
    template <class T>
    static std::shared_ptr<T> CreateFromJsonString(std::string_view text, Permissions permissions) {
        return CreateFromJson<T>(ParseOrEmptyObject(text), permissions);
    }

    // Over a new empty list or object.
    template <class T>
    static std::shared_ptr<T> Create(Permissions permissions) {
        const PxType& type = PxType::Of<T>();
        return CreateFromJson<T>(type.isArray || type.isDictionary ? EmptyTreeFor(type) : JsonValue(), permissions);
    }

    // A T over the same tree, never with more rights than the node has; none for a node without a tree.
    template <class T>
    static std::shared_ptr<T> DownCast(const PxJsonNode& node, Permissions permissions) {
        return node.IsNull() ? nullptr : CreateFromJson<T>(node.json_, std::min(permissions, node.permissions_));
    }

    // These assert when the type cannot be created.
    static std::shared_ptr<PxJsonNode> CreateFromJsonByType(const JsonValue& tree, const PxType& type,
                                                            Permissions permissions);
    static std::shared_ptr<PxJsonNode> CreateFromJsonStringByType(std::string_view text, const PxType& type,
                                                                  Permissions permissions);
    static std::shared_ptr<PxJsonNode> CreateByType(const PxType& type, Permissions permissions);

    // A PxJsonArray<JsonValue> or a PxJsonDictionary; none for any other text.
    static std::shared_ptr<PxJsonNode> CreateFromJsonStringUnknown(std::string_view text, Permissions permissions);

    // A node of the same class over the same tree, or over a copy of it.
    std::shared_ptr<PxJsonNode> Clone(Permissions permissions) const;
    std::shared_ptr<PxJsonNode> CloneForReal(Permissions permissions) const;
    static JsonValue DeepCopy(const JsonValue& value);

    const JsonValue& json() const { return json_; }
    Permissions permissions() const { return permissions_; }
    bool IsReadOnly() const { return permissions_ == Permissions::READONLY; }
    bool IsModifiable() const { return !IsReadOnly(); }
    bool IsCreateable() const { return permissions_ == Permissions::CREATABLE; }

    // These go by the node's class, whatever its tree is.
    bool IsList() const;
    bool IsDictionary() const;
    PxJsonArrayBase* AsArray();
    PxJsonDictionary* AsDictionary();

    static bool IsJsonNode(const PxType& type) { return type.isNode; }
    static bool IsJsonNodeArray(const PxType& type) { return type.isArray; }
    static bool IsJsonNodeDictionary(const PxType& type) { return type.isDictionary; }
    static bool IsPrimitiveType(const PxType&) { return true; }

    int Count() const;
    bool IsNull() const { return json_.IsNull(); }
    bool IsNullOrEmpty() const { return Count() == 0; }
    void CheckForNull() const {}

    // To a number, a flag, a text, an enumeration, a colour or a vector. A null, a list or an object gives the zero
    // value: ask for std::optional<std::string> to tell it from the empty text. Throws FormatError and OverflowError,
    // and std::invalid_argument for a name that the enumeration lacks.
    template <class T>
    static T ConvertTo(const JsonValue& value);

    template <class T>
    static std::string ConvertToString(const T& value);

    std::string Serialize() const { return json_.Serialize(); }
    void Print() const;

    // Indents with tabs.
    static std::string PrettyJson(std::string_view text);

protected:
    // As ConvertTo, but whatever has no conversion of its own is an InvalidCastError.
    template <class T>
    static T StandardConversion(const JsonValue& value);

    template <class T>
    static JsonValue ToRaw(const T& value);

private:
    void Attach(const PxType& type, const JsonValue& tree, Permissions permissions);
    static JsonValue ParseOrEmptyObject(std::string_view text);
    static JsonValue EmptyTreeFor(const PxType& type);
    static std::string_view TextOrEmpty(const JsonValue& value);
    static int ParseEnum(std::string_view text, std::span<const PxEnumMember> members);
    static std::string EnumName(int value, std::span<const PxEnumMember> members);

    template <class T>
    static std::span<const PxEnumMember> MembersOf() {
        if constexpr (requires { PxEnumMembers(T()); }) return PxEnumMembers(T());
        return {};
    }

    JsonValue json_;
    Permissions permissions_ = Permissions::READONLY;
    const PxType* type_ = nullptr;
};

template <class T>
T PxJsonNode::StandardConversion(const JsonValue& value) {
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, int>) {
        return value.ToInt();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return value.ToInt64();
    } else if constexpr (std::is_same_v<T, float>) {
        return value.ToFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        return value.ToDouble();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.ToFlag();
    } else if constexpr (std::is_constructible_v<T, std::string>) {
        return value.IsNull() ? T() : T(value.ToText());
    } else {
        throw InvalidCastError("There is no standard conversion from " + std::string(value.KindName()));
    }
}

template <class T>
T PxJsonNode::ConvertTo(const JsonValue& value) {
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(ParseEnum(TextOrEmpty(value), MembersOf<T>()));
    } else if constexpr (std::is_same_v<T, Engine::Color>) {
        return PxTypes::HexToColor(TextOrEmpty(value));
    } else if constexpr (std::is_same_v<T, Engine::Vec2>) {
        return PxTypes::StringToVector2(TextOrEmpty(value));
    } else if constexpr (std::is_same_v<T, Engine::Vec3>) {
        return PxTypes::StringToVector3(TextOrEmpty(value));
    } else {
        return value.IsNull() || value.IsContainer() ? T() : StandardConversion<T>(value);
    }
}

template <class T>
std::string PxJsonNode::ConvertToString(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return EnumName(static_cast<int>(value), MembersOf<T>());
    } else if constexpr (std::is_same_v<T, Engine::Color>) {
        return PxTypes::ColorToHex(value.ToBytes());
    } else if constexpr (std::is_same_v<T, Engine::Vec2>) {
        return PxTypes::Vector2ToString(value);
    } else if constexpr (std::is_same_v<T, Engine::Vec3>) {
        return PxTypes::Vector3ToString(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Engine::ToText(value);
    } else if constexpr (std::is_constructible_v<JsonValue, T>) {
        return ConvertTo<std::string>(JsonValue(value));
    } else {
        return {};
    }
}

template <class T>
JsonValue PxJsonNode::ToRaw(const T& value) {
    if constexpr (!std::is_enum_v<T> && std::is_constructible_v<JsonValue, T>) {
        return JsonValue(value);
    } else {
        return ConvertToString(value);
    }
}

}  // namespace Pellix::CoreClasses
