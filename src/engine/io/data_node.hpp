#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Something is wrong in a file. The message starts with "file:line: ".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value read from YAML or JSON that knows where it came from. Reading it as the wrong kind throws DataError.
class DataNode {
public:
    enum class Kind { Null, Scalar, List, Map };

    DataNode() = default;

    static DataNode ParseYaml(std::string_view text, std::string_view fileName);

    // Positions within a JSON text are not kept.
    static DataNode ParseJson(std::string_view text, std::string_view fileName);

    static DataNode Text(std::string text);
    // A number or flag, which is written without quotes.
    static DataNode Literal(std::string text);
    static DataNode List(std::vector<DataNode> items = {});
    static DataNode Map();

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsMap() const { return kind_ == Kind::Map; }

    const std::string& AsText() const;
    bool AsBool() const;
    int AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;

    // A null node is an empty list, and an empty map.
    std::span<const DataNode> Items() const;
    // In the order of the file; each entry has its Key.
    std::span<const DataNode> Entries() const;
    const std::string& Key() const { return key_; }

    const DataNode* Find(std::string_view key) const;
    DataNode* Find(std::string_view key);
    // Throws when the key is absent.
    const DataNode& operator[](std::string_view key) const;
    // Throws on any other key.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    void Append(DataNode item);
    void Set(std::string_view key, DataNode value);
    void Erase(std::string_view key);

    // Maps are merged key by key; anything else is replaced.
    void Merge(const DataNode& overrides);

    // Compact, with keys in their order.
    std::string ToJson() const;

    // "file:line".
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    friend struct DataNodeBuilder;

    Kind kind_ = Kind::Null;
    bool quoted_ = false;
    int line_ = 0;
    std::shared_ptr<const std::string> file_;
    std::string key_;
    std::string text_;
    std::vector<DataNode> children_;
};

}  // namespace Engine
