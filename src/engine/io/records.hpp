#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/io/data_node.hpp"

// Binary records, encoded as MessagePack. A record lists its fields once, for both directions:
//
//     template <class Stream>
//     void Transfer(Stream& stream) {
//         stream.Fields(uid, position, troops);
//     }
//
// It becomes an array of those fields. Reading skips extra elements and leaves missing fields as they were.
// A field can be a flag, number, enumeration, text, std::vector<uint8_t> (a binary value), Vec3, Quat, another record,
// or an optional, shared_ptr, pair, sequence, set or map of those; nil reads as an empty container. An object that
// several shared_ptrs reach is written once and read back as one object. Specialise RecordCodec for anything else, such
// as a pointer to a base class.
namespace Engine {

// Has `static void Write(RecordWriter&, const T&)` and `static void Read(RecordReader&, T&)`, for exactly one value.
template <class T>
struct RecordCodec;

// No record, packed or not, may be larger.
inline constexpr size_t kLargestRecord = size_t{256} << 20;
// Nor hold more values, counting each array and map once: a reader keeps a note of every value, so this bounds what
// even the most compressible data can make it allocate.
inline constexpr size_t kMostValues = size_t{4} << 20;

class RecordWriter {
public:
    template <class T>
    void Write(const T& value);

    template <class... Values>
    void Fields(const Values&... values) {
        BeginArray(sizeof...(values));
        (Write(values), ...);
    }

    void Nil();
    void Flag(bool value);
    void Integer(int64_t value);
    void Unsigned(uint64_t value);
    void Float(float value);
    void Double(double value);
    void Text(std::string_view text);
    void Binary(std::string_view bytes);
    // To be followed by that many values, or by that many keys each with its value.
    void BeginArray(size_t count);
    void BeginMap(size_t count);

    // Writes nil for none, or a number for an object seen before. True when the object is new: write it next, as an
    // array.
    bool BeginShared(const void* object);

    const std::string& Bytes() const { return bytes_; }
    // How many values have been written, each array and map counting once.
    size_t Values() const { return values_; }

private:
    std::string bytes_;
    size_t values_ = 0;
    std::unordered_map<const void*, size_t> shared_;
};

// Takes values in the order in which they were written. Whatever is damaged, cut short, of the wrong kind or out of
// range throws DataError, and no count in the data can make it allocate more than the data's size warrants.
class RecordReader {
public:
    // `source` names the data in messages. Data in an LZ4 envelope is unpacked first.
    RecordReader(std::string_view bytes, std::string source);
    RecordReader(RecordReader&&) noexcept;
    ~RecordReader();

    template <class T>
    void Read(T& value);

    template <class T>
    T Read() {
        T value{};
        Read(value);
        return value;
    }

    template <class... Values>
    void Fields(Values&... values) {
        size_t left = BeginArray();
        ((left > 0 ? (--left, Read(values)) : void()), ...);
        for (; left > 0; --left) Skip();
    }

    // Takes the next value only if it is nil.
    bool TakeNil();
    bool Flag();
    int64_t Integer(int64_t min = std::numeric_limits<int64_t>::min(),
                    int64_t max = std::numeric_limits<int64_t>::max());
    uint64_t Unsigned();
    // Integers are accepted too.
    double Number();
    // Good for as long as the reader lives.
    std::string_view Text();
    std::string_view Binary();
    // The number of values, or of keys with their values, that follow.
    size_t BeginArray();
    size_t BeginMap();
    // One whole value, with all that it contains.
    void Skip();

    // The counterparts of BeginShared. True when `object` is settled, as none or as an object read before; otherwise
    // make the object, pass it to Remember and then read it.
    template <class T>
    bool TakeShared(std::shared_ptr<T>& object) {
        std::optional<std::shared_ptr<void>> known = TakeKnown(typeid(T));
        if (known) object = std::static_pointer_cast<T>(*known);
        return known.has_value();
    }

    template <class T>
    void Remember(const std::shared_ptr<T>& object) {
        shared_.emplace_back(typeid(T), std::const_pointer_cast<std::remove_const_t<T>>(object));
    }

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Values;

    std::optional<std::shared_ptr<void>> TakeKnown(std::type_index type);

    std::unique_ptr<Values> values_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> shared_;
};

// The LZ4 envelope: an extension value of type 99 that holds the unpacked length as an int32 and then one raw block.
// Data shorter than 64 bytes stays as it is.
std::string PackRecord(std::string_view plain);

namespace RecordTraits {

template <class T, template <class...> class Kind>
inline constexpr bool kIs = false;
template <template <class...> class Kind, class... Args>
inline constexpr bool kIs<Kind<Args...>, Kind> = true;

template <class T>
concept HasCodec = requires(RecordWriter& writer, const T& value) { RecordCodec<T>::Write(writer, value); };
template <class T>
concept HasTransfer = requires(RecordWriter& writer, T& value) { value.Transfer(writer); };
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept Growable = requires(T& container) { container.clear(); };

}  // namespace RecordTraits

template <class T>
void RecordWriter::Write(const T& value) {
    using namespace RecordTraits;
    if constexpr (HasCodec<T>) {
        RecordCodec<T>::Write(*this, value);
    } else if constexpr (HasTransfer<T>) {
        // One function serves both directions; a writer only looks.
        const_cast<T&>(value).Transfer(*this);
    } else if constexpr (std::is_same_v<T, bool>) {
        Flag(value);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        Unsigned(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        Integer(static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        Double(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        Text(value);
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        Binary({reinterpret_cast<const char*>(value.data()), value.size()});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        Fields(value.x, value.y, value.z);
    } else if constexpr (std::is_same_v<T, Quat>) {
        Fields(value.x, value.y, value.z, value.w);
    } else if constexpr (kIs<T, std::pair>) {
        Fields(value.first, value.second);
    } else if constexpr (kIs<T, std::optional>) {
        value ? Write(*value) : Nil();
    } else if constexpr (kIs<T, std::shared_ptr>) {
        if (BeginShared(value.get())) Write(*value);
    } else if constexpr (Map<T>) {
        BeginMap(value.size());
        for (const auto& [key, item] : value) {
            Write(key);
            Write(item);
        }
    } else {
        BeginArray(value.size());
        for (const auto& item : value) Write(item);
    }
}

template <class T>
void RecordReader::Read(T& value) {
    using namespace RecordTraits;
    if constexpr (HasCodec<T>) {
        RecordCodec<T>::Read(*this, value);
    } else if constexpr (HasTransfer<T>) {
        value.Transfer(*this);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = Flag();
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        value = Unsigned();
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(Integer(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(Read<std::underlying_type_t<T>>());
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(Number());
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = TakeNil() ? std::string_view() : Text();
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        const std::string_view bytes = TakeNil() ? std::string_view() : Binary();
        value.assign(bytes.begin(), bytes.end());
    } else if constexpr (std::is_same_v<T, Vec3>) {
        Fields(value.x, value.y, value.z);
    } else if constexpr (std::is_same_v<T, Quat>) {
        Fields(value.x, value.y, value.z, value.w);
    } else if constexpr (kIs<T, std::pair>) {
        Fields(value.first, value.second);
    } else if constexpr (kIs<T, std::optional>) {
        TakeNil() ? value.reset() : Read(value.emplace());
    } else if constexpr (kIs<T, std::shared_ptr>) {
        if (TakeShared(value)) return;
        const auto made = std::make_shared<std::remove_const_t<typename T::element_type>>();
        value = made;
        Remember(value);
        Read(*made);
    } else if constexpr (Map<T>) {
        value.clear();
        for (size_t left = TakeNil() ? 0 : BeginMap(); left > 0; --left) {
            auto key = Read<typename T::key_type>();
            auto item = Read<typename T::mapped_type>();
            if (!value.emplace(std::move(key), std::move(item)).second) Fail("a map has the same key twice");
        }
    } else if constexpr (Growable<T>) {
        value.clear();
        for (size_t left = TakeNil() ? 0 : BeginArray(); left > 0; --left) {
            value.insert(value.end(), Read<typename T::value_type>());
        }
    } else {
        if (BeginArray() != value.size()) Fail("an array has the wrong length");
        for (auto& item : value) Read(item);
    }
}

}  // namespace Engine
