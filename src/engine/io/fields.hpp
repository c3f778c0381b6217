#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/base/curve.hpp"
#include "engine/base/format.hpp"
#include "engine/base/math.hpp"
#include "engine/base/ref.hpp"
#include "engine/io/data_node.hpp"
#include "engine/io/resources.hpp"

// A component or record lists its fields once, and that list serves loading, cloning, writing and the debug panel:
//
//     void Describe(Engine::Fields& fields) override {
//         fields.Add("speed", speed_);
//         fields.Require("closeBtn", closeBtn_);
//     }
//
// A field can be a flag, number, text, enumeration, vector, Rect, Color ("#RRGGBB", a palette name with an optional
// "@alpha", or four numbers), Quat (Euler angles), Curve, asset (a shared_ptr, by its path), Ref (by the name of its
// node), another record with a Describe, or a vector, array, optional or text-keyed map of those. An enumeration is
// read from its number, or by name when `constexpr auto EnumNames(E)` beside it lists the names from value 0 up.
// Specialise FieldCodec for anything else.
namespace Engine {

class SceneObject;

struct ReadContext {
    // The object that carries the component being read, and the root of its file. None outside scenes and templates.
    SceneObject* object = nullptr;
    SceneObject* root = nullptr;
    bool ignoreUnknownKeys = false;
};

// From each object and component of an original to its counterpart in the copy.
using CloneMap = std::unordered_map<const Tracked*, Tracked*>;

// Has Read(node, value, context) and Write(value). Optional: Copy(from, to, map) when plain assignment will not do,
// IsEmpty(value) for Require, and BindByName(name, value, context) for a field that the file leaves out.
template <class T>
struct FieldCodec;

template <class T>
void CopyField(const T& from, T& to, const CloneMap& map) {
    if constexpr (requires { FieldCodec<T>::Copy(from, to, map); }) {
        FieldCodec<T>::Copy(from, to, map);
    } else {
        to = from;
    }
}

template <class T>
bool IsFieldEmpty(const T& value) {
    if constexpr (requires { FieldCodec<T>::IsEmpty(value); }) return FieldCodec<T>::IsEmpty(value);
    return false;
}

// A FieldCodec behind untyped pointers.
struct FieldType {
    template <class T>
    static const FieldType& Of() {
        static constexpr FieldType type{
            typeid(T),
            [](const DataNode& node, void* value, const ReadContext& context) {
                FieldCodec<T>::Read(node, *static_cast<T*>(value), context);
            },
            [](const DataNode& node, void* value, const ReadContext& context) {
                T& field = *static_cast<T*>(value);
                if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
                    T scratch = field;
                    FieldCodec<T>::Read(node, scratch, context);
                    field = std::move(scratch);
                } else {
                    FieldCodec<T>::Read(node, field, context);
                }
            },
            [](const void* value) { return FieldCodec<T>::Write(*static_cast<const T*>(value)); },
            [](const void* from, void* to, const CloneMap& map) {
                CopyField(*static_cast<const T*>(from), *static_cast<T*>(to), map);
            },
            [](const void* value) { return IsFieldEmpty(*static_cast<const T*>(value)); },
            []([[maybe_unused]] std::string_view name, [[maybe_unused]] void* value,
               [[maybe_unused]] const ReadContext& context) {
                if constexpr (requires(T& field) { FieldCodec<T>::BindByName(name, field, context); }) {
                    FieldCodec<T>::BindByName(name, *static_cast<T*>(value), context);
                }
            }};
        return type;
    }

    const std::type_info& id;
    void (*read)(const DataNode&, void*, const ReadContext&);
    // Like read, but a node that does not read whole leaves the value as it was, where the value can be copied.
    void (*replace)(const DataNode&, void*, const ReadContext&);
    DataNode (*write)(const void*);
    void (*copy)(const void*, void*, const CloneMap&);
    bool (*isEmpty)(const void*);
    void (*bindByName)(std::string_view, void*, const ReadContext&);
};

class Fields {
public:
    struct Field {
        std::string_view name;
        const FieldType* type;
        void* value;
        bool required;
    };

    template <class Record>
    static Fields Of(const Record& record) {
        Fields fields;
        // Describing only takes addresses; a constant record's list is used for writing and copying from.
        const_cast<Record&>(record).Describe(fields);
        return fields;
    }

    template <class T>
    void Add(std::string_view name, T& value) {
        Push({name, &FieldType::Of<T>(), &value, false});
    }

    // Loading fails when this reference, asset, text or list stays empty.
    template <class T>
    void Require(std::string_view name, T& value) {
        Push({name, &FieldType::Of<T>(), &value, true});
    }

    const std::vector<Field>& List() const { return list_; }

    // Fields that the map leaves out keep their values. Throws DataError.
    void Read(const DataNode& map, const ReadContext& context = {}) const;
    DataNode Write() const;
    void CopyFrom(const Fields& original, const CloneMap& map) const;

private:
    void Push(const Field& field);

    std::vector<Field> list_;
};

template <class T>
concept Described = requires(T& record, Fields& fields) { record.Describe(fields); };

// Reads any kind of field from a node. Throws DataError.
template <class T>
T ReadAs(const DataNode& node, const ReadContext& context = {}) {
    T value{};
    FieldCodec<T>::Read(node, value, context);
    return value;
}

// Base of an asset that is just a record in a YAML file: `struct Tuning : SettingsAsset<Tuning> { void Describe... }`.
template <class T>
struct SettingsAsset : Asset {
    static constexpr std::string_view kExtensions = "yaml";

    static std::shared_ptr<T> Load(const ResourceFile& file) {
        auto asset = std::make_shared<T>();
        Fields::Of(*asset).Read(file.ParseYaml());
        return asset;
    }
};

// The codecs that fields.cpp defines.
template <class T>
concept PlainField =
    std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Vec4> || std::same_as<T, IVec2> || std::same_as<T, Quat> ||
    std::same_as<T, Rect> || std::same_as<T, Color> || std::same_as<T, Curve>;

template <PlainField T>
struct FieldCodec<T> {
    static void Read(const DataNode& node, T& value, const ReadContext&);
    static DataNode Write(const T& value);
};

template <class T>
    requires std::integral<T> && (!std::same_as<T, bool>)
struct FieldCodec<T> {
    static void Read(const DataNode& node, T& value, const ReadContext&) {
        const int64_t number = node.AsInt64();
        if (!std::in_range<T>(number)) node.Fail("the number is out of range");
        value = static_cast<T>(number);
    }
    static DataNode Write(T value) { return DataNode::Literal(std::to_string(value)); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const DataNode& node, std::string& value, const ReadContext&) {
        value = node.IsNull() ? std::string() : node.AsText();
    }
    static DataNode Write(const std::string& value) { return DataNode::Text(value); }
    static bool IsEmpty(const std::string& value) { return value.empty(); }
};

// The index of the node's text among `names`, ignoring case, or the number that it gives.
int ReadEnum(const DataNode& node, std::span<const char* const> names);

template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> {
    static void Read(const DataNode& node, T& value, const ReadContext&) {
        if constexpr (requires { EnumNames(value); }) {
            const auto names = EnumNames(T{});
            value = static_cast<T>(ReadEnum(node, names));
        } else {
            value = static_cast<T>(node.AsInt());
        }
    }
    static DataNode Write(T value) { return DataNode::Literal(std::to_string(static_cast<int>(value))); }
};

template <Described T>
struct FieldCodec<T> {
    static void Read(const DataNode& node, T& value, const ReadContext& context) {
        Fields::Of(value).Read(node, context);
    }
    static DataNode Write(const T& value) { return Fields::Of(value).Write(); }
    static void Copy(const T& from, T& to, const CloneMap& map) { Fields::Of(to).CopyFrom(Fields::Of(from), map); }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(const DataNode& node, std::shared_ptr<T>& value, const ReadContext&) {
        value = node.IsNull() ? nullptr : Resources::Require<std::remove_const_t<T>>(node);
    }
    static DataNode Write(const std::shared_ptr<T>& value) {
        return value ? DataNode::Text(value->Path()) : DataNode();
    }
    static bool IsEmpty(const std::shared_ptr<T>& value) { return !value; }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const DataNode& node, std::optional<T>& value, const ReadContext& context) {
        value = node.IsNull() ? std::nullopt : std::optional(ReadAs<T>(node, context));
    }
    static DataNode Write(const std::optional<T>& value) { return value ? FieldCodec<T>::Write(*value) : DataNode(); }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneMap& map) {
        to.reset();
        if (from) CopyField(*from, to.emplace(), map);
    }
    static bool IsEmpty(const std::optional<T>& value) { return !value; }
};

// Serves both vectors and arrays.
template <class List>
struct ListCodec {
    using Item = typename List::value_type;

    static void Read(const DataNode& node, List& list, const ReadContext& context) {
        const std::span<const DataNode> items = node.Items();
        Resize(list, items.size());
        if (items.size() != list.size()) node.Fail(Format("expected a list of {0}", list.size()));
        for (size_t i = 0; i < items.size(); ++i) list[i] = ReadAs<Item>(items[i], context);
    }
    static DataNode Write(const List& list) {
        DataNode node = DataNode::List();
        for (const Item& item : list) node.Append(FieldCodec<Item>::Write(item));
        return node;
    }
    static void Copy(const List& from, List& to, const CloneMap& map) {
        if constexpr (std::is_arithmetic_v<Item>) {
            to = from;
        } else {
            Resize(to, from.size());
            for (size_t i = 0; i < from.size(); ++i) CopyField(from[i], to[i], map);
        }
    }
    static bool IsEmpty(const List& list) {
        for (const Item& item : list) {
            if (IsFieldEmpty(item)) return true;
        }
        return list.empty();
    }

private:
    static void Resize([[maybe_unused]] List& list, [[maybe_unused]] size_t size) {
        if constexpr (requires { list.resize(size); }) list.resize(size);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> : ListCodec<std::vector<T>> {};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> : ListCodec<std::array<T, N>> {};

template <class T, class Less>
struct FieldCodec<std::map<std::string, T, Less>> {
    using Table = std::map<std::string, T, Less>;

    static void Read(const DataNode& node, Table& table, const ReadContext& context) {
        table.clear();
        for (const DataNode& entry : node.Entries()) FieldCodec<T>::Read(entry, table[entry.Key()], context);
    }
    static DataNode Write(const Table& table) {
        DataNode node = DataNode::Map();
        for (const auto& [key, value] : table) node.Set(key, FieldCodec<T>::Write(value));
        return node;
    }
    static void Copy(const Table& from, Table& to, const CloneMap& map) {
        to.clear();
        for (const auto& [key, value] : from) CopyField(value, to[key], map);
    }
    static bool IsEmpty(const Table& table) { return table.empty(); }
};

}  // namespace Engine
