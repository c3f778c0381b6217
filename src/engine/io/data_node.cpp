/*
 * Reads YAML and JSON into one kind of tree, and checks, changes, merges and writes that tree. A
 * scalar stays text until one of the As functions converts it. Lists and maps both keep their
 * parts in `children_`, in order, and a map entry carries its own key, so lookups are linear
 * scans. Problems found in a node go through Fail, which puts the place and the key in front of
 * the message and throws DataError.
 */
#include "engine/io/data_node.hpp"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/text.hpp"

namespace Engine {
namespace {

// Also stops YAML aliases that refer to themselves.
constexpr int kDeepestNesting = 100;

// Leaves characters beyond ASCII as they are, and replaces invalid UTF-8 where the default would
// be to throw.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Relies on Fail to throw, as the line after it reads the number unconditionally.
template <class Number>
Number Expect(const DataNode& node, std::optional<Number> number, std::string_view what) {
    if (!number) node.Fail(fmt::format("expected {}, found \"{}\"", what, node.AsText()));
    return *number;
}

}  // namespace

// Builds the nodes of one file, which all share a single copy of its name.
struct DataNodeBuilder {
    DataNode Begin(int line, int depth) const {
        DataNode node;
        node.file_ = file;
        node.line_ = line;
        // Comes after the file and line are set, so the message can name them. The root has depth
        // 0, so depth 100 still passes and 101 fails.
        if (depth > kDeepestNesting) node.Fail("nested too deeply");
        return node;
    }

    DataNode FromYaml(const YAML::Node& source, int line, int depth) const {
        DataNode node = Begin(line, depth);
        if (source.IsScalar()) {
            node.kind_ = DataNode::Kind::Scalar;
            node.text_ = source.Scalar();
            // Decides how ToJson writes the value: 12.5 and true go out bare, red goes out in
            // quotes.
            node.quoted_ = !ParseDouble(node.text_) && node.text_ != "true" && node.text_ != "false";
        } else if (source.IsSequence()) {
            node.kind_ = DataNode::Kind::List;
            for (const YAML::Node& item : source) {
                // The parser counts lines from zero, and messages count from one.
                node.children_.push_back(FromYaml(item, item.Mark().line + 1, depth + 1));
            }
        } else if (source.IsMap()) {
            node.kind_ = DataNode::Kind::Map;
            for (const auto& entry : source) {
                // An entry takes the line of its key, even when its value starts further down.
                DataNode value = FromYaml(entry.second, entry.first.Mark().line + 1, depth + 1);
                const std::string& key = entry.first.Scalar();
                // Has to come before Set, which would silently replace the first value. The
                // failing node is the second one, so its line is reported.
                if (node.Find(key)) value.Fail(fmt::format("\"{}\" is given twice", key));
                node.Set(key, std::move(value));
            }
        }
        return node;
    }

    DataNode FromJson(const nlohmann::ordered_json& source, int depth) const {
        // The JSON values carry no position, so the line is 0 and Where gives the file name alone.
        DataNode node = Begin(0, depth);
        if (source.is_array()) {
            node.kind_ = DataNode::Kind::List;
            for (const auto& item : source) node.children_.push_back(FromJson(item, depth + 1));
        } else if (source.is_object()) {
            node.kind_ = DataNode::Kind::Map;
            for (const auto& entry : source.items()) node.Set(entry.key(), FromJson(entry.value(), depth + 1));
        } else if (!source.is_null()) {
            node.kind_ = DataNode::Kind::Scalar;
            node.quoted_ = source.is_string();
            // Numbers are written out anew, so 1.50 becomes "1.5".
            node.text_ = node.quoted_ ? source.get<std::string>() : source.dump();
        }
        return node;
    }

    std::shared_ptr<const std::string> file;
};

DataNode DataNode::ParseYaml(std::string_view text, std::string_view fileName) {
    try {
        const YAML::Node root = YAML::Load(std::string(text));
        const DataNodeBuilder builder{std::make_shared<std::string>(fileName)};
        // A root without a position has a negative line, which is raised to the first.
        return builder.FromYaml(root, std::max(root.Mark().line, 0) + 1, 0);
    } catch (const YAML::Exception& error) {
        throw DataError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
}

DataNode DataNode::ParseJson(std::string_view text, std::string_view fileName) {
    try {
        // The handler for parse errors must stay ahead of the general one, whose type is its base
        // class.
        const DataNodeBuilder builder{std::make_shared<std::string>(fileName)};
        return builder.FromJson(nlohmann::ordered_json::parse(text), 0);
    } catch (const nlohmann::json::parse_error& error) {
        const auto line = std::ranges::count(text.substr(0, error.byte > 0 ? error.byte - 1 : 0), '\n') + 1;
        throw DataError(fmt::format("{}:{}: not valid JSON", fileName, line));
    } catch (const nlohmann::json::exception& error) {
        throw DataError(fmt::format("{}: {}", fileName, error.what()));
    }
}

// Text("5") is written to JSON as "5" with quotes, and Literal("5") as a bare 5. AsInt reads both
// alike, as it looks only at the text.
DataNode DataNode::Text(std::string text) {
    DataNode node = Literal(std::move(text));
    node.quoted_ = true;
    return node;
}

DataNode DataNode::Literal(std::string text) {
    DataNode node;
    node.kind_ = Kind::Scalar;
    node.text_ = std::move(text);
    return node;
}

DataNode DataNode::List(std::vector<DataNode> items) {
    DataNode node;
    node.kind_ = Kind::List;
    node.children_ = std::move(items);
    return node;
}

DataNode DataNode::Map() {
    DataNode node;
    node.kind_ = Kind::Map;
    return node;
}

// The other As functions start here, so a list, a map or a null fails with this message before any
// conversion.
const std::string& DataNode::AsText() const {
    if (!IsScalar()) Fail("expected a single value");
    return text_;
}

bool DataNode::AsBool() const {
    // Only these exact spellings pass; "True" and "yes" fail.
    if (AsText() != "true" && text_ != "false") Fail(fmt::format("expected true or false, found \"{}\"", text_));
    return text_ == "true";
}

int DataNode::AsInt() const {
    return Expect(*this, ParseInt(AsText()), "a whole number");
}

// As the number was kept as text, a large one reaches this point without having been rounded to a
// double.
int64_t DataNode::AsInt64() const {
    return Expect(*this, ParseInt64(AsText()), "a whole number");
}

float DataNode::AsFloat() const {
    return Expect(*this, ParseFloat(AsText()), "a number");
}

double DataNode::AsDouble() const {
    return Expect(*this, ParseDouble(AsText()), "a number");
}

// A null counts as an empty list, so a YAML key with nothing after it needs no special case. The
// span is good until the children change.
std::span<const DataNode> DataNode::Items() const {
    if (!IsList() && !IsNull()) Fail("expected a list");
    return children_;
}

std::span<const DataNode> DataNode::Entries() const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    return children_;
}

const DataNode* DataNode::Find(std::string_view key) const {
    const std::span<const DataNode> entries = Entries();
    const auto found = std::ranges::find(entries, key, &DataNode::key_);
    return found == entries.end() ? nullptr : &*found;
}

DataNode* DataNode::Find(std::string_view key) {
    return const_cast<DataNode*>(std::as_const(*this).Find(key));
}

const DataNode& DataNode::operator[](std::string_view key) const {
    const DataNode* found = Find(key);
    // There is no child to blame, so the map itself fails, and the message names its place.
    if (!found) Fail(fmt::format("\"{}\" is missing", key));
    return *found;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const DataNode& entry : Entries()) {
        if (std::ranges::find(keys, entry.key_) == keys.end()) {
            entry.Fail(fmt::format("unknown key \"{}\" (known: {})", entry.key_, fmt::join(keys, ", ")));
        }
    }
}

void DataNode::Append(DataNode item) {
    if (!IsList() && !IsNull()) Fail("expected a list");
    kind_ = Kind::List;
    children_.push_back(std::move(item));
}

void DataNode::Set(std::string_view key, DataNode value) {
    // The key is stored in the value, so it must be set before the value is moved into the
    // children.
    value.key_ = key;
    if (DataNode* old = Find(key)) {
        *old = std::move(value);
    } else {
        // Find has already failed for a scalar or a list, so only a null turns into a map here.
        kind_ = Kind::Map;
        children_.push_back(std::move(value));
    }
}

void DataNode::Erase(std::string_view key) {
    if (const DataNode* found = Find(key)) children_.erase(children_.begin() + (found - children_.data()));
}

// Only two maps are merged entry by entry; otherwise the override replaces the whole value, lists
// and nulls included. {a: {x: 1, y: 2}, b: [1, 2]} with {a: {y: 3}, b: [9]} gives {a: {x: 1, y:
// 3}, b: [9]}.
void DataNode::Merge(const DataNode& overrides) {
    if (!IsMap() || !overrides.IsMap()) {
        // The copy also overwrites the key, which must remain the one this node has in its parent.
        std::string key = std::move(key_);
        *this = overrides;
        key_ = std::move(key);
        return;
    }
    // What is still missing afterwards is reported at the place that had the last word.
    if (overrides.file_) {
        file_ = overrides.file_;
        line_ = overrides.line_;
    }
    for (const DataNode& entry : overrides.children_) {
        if (DataNode* old = Find(entry.key_)) {
            old->Merge(entry);
        } else {
            // New entries go to the end, in the order of the overrides.
            children_.push_back(entry);
        }
    }
}

std::string DataNode::ToJson() const {
    if (IsNull()) return "null";
    // Unquoted text is written as it stands, so a Literal has to be valid JSON by itself.
    if (IsScalar()) return quoted_ ? Quote(text_) : text_;
    std::string json;
    for (const DataNode& child : children_) {
        if (!json.empty()) json += ',';
        if (IsMap()) json += Quote(child.key_) + ':';
        json += child.ToJson();
    }
    return IsMap() ? '{' + json + '}' : '[' + json + ']';
}

std::string DataNode::Where() const {
    if (!file_) return "(no file)";
    return line_ > 0 ? fmt::format("{}:{}", *file_, line_) : *file_;
}

// Never returns, which callers such as operator[] rely on. A full message looks like:
// units.yaml:12: speed: expected a number, found "fast".
void DataNode::Fail(std::string_view problem) const {
    throw DataError(key_.empty() ? fmt::format("{}: {}", Where(), problem)
                                 : fmt::format("{}: {}: {}", Where(), key_, problem));
}

}  // namespace Engine
