/*
 * Turns plain values, curves and whole lists of fields into data nodes and back. The two
 * FieldCodec functions choose at compile time how a type is handled, mostly through ReadNumbers
 * and WriteNumbers. Fields keeps a name, an untyped pointer and a FieldType for each field, so
 * Read, Write and CopyFrom reach a value only through that type's functions. A node of the wrong
 * shape ends in Fail, which reports the node's place.
 */
#include "engine/io/fields.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/text.hpp"
#include "engine/io/palette.hpp"

namespace Engine {
namespace {

// A list of N numbers, a map with the given one-letter keys, or one number for all.
template <int N, class Number = float>
glm::vec<N, Number> ReadNumbers(const DataNode& node, std::string_view keys = "xyzw") {
    // A scalar node stands for every component, so 2 read as a Vec3 gives 2, 2, 2. A map must hold
    // a key for each component, since operator[] throws on an absent one.
    glm::vec<N, Number> numbers(0);
    if (node.IsList() && node.Items().size() != N) node.Fail(fmt::format("expected {} numbers", N));
    for (int i = 0; i < N; ++i) {
        const DataNode& item = node.IsMap() ? node[keys.substr(i, 1)] : node.IsList() ? node.Items()[i] : node;
        numbers[i] = ReadAs<Number>(item);
    }
    return numbers;
}

template <int N, class Number>
DataNode WriteNumbers(const glm::vec<N, Number>& numbers) {
    DataNode list = DataNode::List();
    for (int i = 0; i < N; ++i) list.Append(FieldCodec<Number>::Write(numbers[i]));
    return list;
}

Color ReadColor(const DataNode& node) {
    // In YAML an unquoted # after a space starts a comment, so a bare #RRGGBB arrives here as
    // null.
    if (node.IsNull()) node.Fail("expected a colour; \"#RRGGBB\" needs its quotes");
    if (node.IsScalar()) {
        const std::optional<Color> color = Palette::Parse(node.AsText());
        if (!color) node.Fail(fmt::format("\"{}\" is neither a colour nor a name in the palette", node.AsText()));
        return *color;
    }
    const Vec4 channels = ReadNumbers<4>(node, "rgba");
    return {channels.r, channels.g, channels.b, channels.a};
}

Curve ReadCurve(const DataNode& node) {
    // A lone number becomes one key at time 0, while a null node has no items and gives a curve
    // without keys.
    if (node.IsScalar()) return {{{0, node.AsFloat()}}};
    Curve curve;
    for (const DataNode& item : node.Items()) {
        const auto numbers = ReadAs<std::vector<float>>(item);
        if (numbers.size() != 2 && numbers.size() != 3) item.Fail("expected [time, value] or [time, value, slope]");
        // The time is compared with the keys read so far, so this comes before the push. The first
        // key may have any time.
        if (!curve.keys.empty() && numbers[0] < curve.Duration()) item.Fail("the keys must be in order of time");
        curve.keys.push_back({numbers[0], numbers[1], numbers.size() == 3 ? std::optional(numbers[2]) : std::nullopt});
    }
    return curve;
}

DataNode WriteCurve(const Curve& curve) {
    DataNode list = DataNode::List();
    for (const Curve::Key& key : curve.keys) {
        list.Append(key.slope ? WriteNumbers(Vec3(key.time, key.value, *key.slope))
                              : WriteNumbers(Vec2(key.time, key.value)));
    }
    return list;
}

}  // namespace

template <PlainField T>
void FieldCodec<T>::Read(const DataNode& node, T& value, const ReadContext&) {
    if constexpr (std::same_as<T, bool>) {
        value = node.AsBool();
    } else if constexpr (std::same_as<T, float>) {
        value = node.AsFloat();
    } else if constexpr (std::same_as<T, double>) {
        value = node.AsDouble();
    } else if constexpr (std::same_as<T, Quat>) {
        value = FromEuler(ReadNumbers<3>(node));
    } else if constexpr (std::same_as<T, Rect>) {
        const Vec4 numbers = ReadNumbers<4>(node, "xywh");
        // The keys w and h are width and height, so numbers.z comes from w and numbers.w from h.
        // Write gives Min and Size in the same order.
        value = {numbers.x, numbers.y, numbers.z, numbers.w};
    } else if constexpr (std::same_as<T, Color>) {
        value = ReadColor(node);
    } else if constexpr (std::same_as<T, Curve>) {
        value = ReadCurve(node);
    } else {
        value = ReadNumbers<T::length(), typename T::value_type>(node);
    }
}

template <PlainField T>
DataNode FieldCodec<T>::Write(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return DataNode::Literal(fmt::format("{}", value));
    } else if constexpr (std::same_as<T, Quat>) {
        return WriteNumbers(ToEuler(value));
    } else if constexpr (std::same_as<T, Rect>) {
        return WriteNumbers(Vec4(value.Min(), value.Size()));
    } else if constexpr (std::same_as<T, Color>) {
        return DataNode::Text(value.ToHex());
    } else if constexpr (std::same_as<T, Curve>) {
        return WriteCurve(value);
    } else {
        return WriteNumbers(value);
    }
}

// The member functions are defined in this file, so other files can link only against the types
// instantiated here. A type added to PlainField needs a line here, besides a fitting branch above.
template struct FieldCodec<bool>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;
template struct FieldCodec<Vec2>;
template struct FieldCodec<Vec3>;
template struct FieldCodec<Vec4>;
template struct FieldCodec<IVec2>;
template struct FieldCodec<Quat>;
template struct FieldCodec<Rect>;
template struct FieldCodec<Color>;
template struct FieldCodec<Curve>;

int ReadEnum(const DataNode& node, std::span<const char* const> names) {
    const std::string wanted = ToLower(node.AsText());
    const auto named = std::ranges::find(names, wanted, [](std::string_view name) { return ToLower(name); });
    // A number wins over a name. An unknown name gives names.size(), which the range check
    // refuses: with two names the valid indices are 0 and 1, and an unknown text gives 2.
    const int index = ParseInt(wanted).value_or(named - names.begin());
    if (index < 0 || index >= std::ssize(names)) {
        node.Fail(fmt::format("\"{}\" is none of: {}", node.AsText(), fmt::join(names, ", ")));
    }
    return index;
}

void Fields::Push(const Field& field) {
    constexpr size_t kUsualCount = 16;
    if (list_.empty()) list_.reserve(kUsualCount);
    list_.push_back(field);
}

void Fields::Read(const DataNode& map, const ReadContext& context) const {
    for (const DataNode& entry : map.Entries()) {
        // Every key is checked before a field is read, so an unknown one fails while the record is
        // still unchanged.
        if (context.ignoreUnknownKeys || std::ranges::find(list_, entry.Key(), &Field::name) != list_.end()) continue;
        std::vector<std::string_view> names;
        for (const Field& field : list_) names.push_back(field.name);
        entry.Fail(fmt::format("unknown field (known: {})", fmt::join(names, ", ")));
    }
    for (const Field& field : list_) {
        if (const DataNode* given = map.Find(field.name)) {
            field.type->read(*given, field.value, context);
        } else {
            field.type->bindByName(field.name, field.value, context);
        }
        // Tested after both paths, so a required field may also be filled by its name or by a
        // value it held before.
        if (field.required && field.type->isEmpty(field.value)) {
            map.Fail(fmt::format("the required field \"{}\" is empty", field.name));
        }
    }
}

DataNode Fields::Write() const {
    DataNode map = DataNode::Map();
    for (const Field& field : list_) map.Set(field.name, field.type->write(field.value));
    return map;
}

void Fields::CopyFrom(const Fields& original, const CloneMap& map) const {
    // Fields are paired by position, not by name, and each value is cast to the type of this
    // list's field. Both lists must therefore come from the same Describe, with the same fields in
    // the same order.
    for (size_t i = 0; i < std::min(list_.size(), original.list_.size()); ++i) {
        list_[i].type->copy(original.list_[i].value, list_[i].value, map);
    }
}

}  // namespace Engine
