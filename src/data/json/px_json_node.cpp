/*
 * Creates typed views of raw JSON trees, copies trees, maps enumeration members to and from text,
 * and indents JSON. Creation by runtime type, from a text or a tree, ends in CreateFromJsonByType,
 * which makes the node and then attaches the tree to it. Clone goes the same way with the shared
 * tree, CloneForReal with a deep copy. PrettyJson works on the text alone and never parses it.
 */
#include "data/json/px_json_node.hpp"

#include "data/json/json_object.hpp"
#include "data/json/px_json_array.hpp"
#include "data/json/px_json_dictionary.hpp"
#include "engine/base/text.hpp"

namespace Pellix::CoreClasses {
namespace {

// The nearest character before `index` that is not a space; 0 when there is none.
char Previous(std::string_view text, size_t index) {
    const size_t found = text.substr(0, index).find_last_not_of(' ');
    return found == std::string_view::npos ? '\0' : text[found];
}

// Likewise after `index`, but the text's last character is not looked at.
char Next(std::string_view text, size_t index) {
    const size_t found = text.find_first_not_of(' ', index + 1);
    // This one comparison also covers npos. In "[ ]" the search from index 0 finds the bracket at
    // 2, the last character, so the result is 0.
    return found >= text.size() - 1 ? '\0' : text[found];
}

// The index of the quote that closes the string opened at `open`, or of the last character.
size_t EndOfString(std::string_view text, size_t open) {
    size_t index = open + 1;
    while (index < text.size() && (text[index] != '"' || Previous(text, index) == '\\')) ++index;
    // An unclosed string runs off the end; the clamp keeps the index valid for PrettyJson, which
    // copies up to and including it.
    return std::min(index, text.size() - 1);
}

}  // namespace

void PxJsonNode::Attach(const PxType& type, const JsonValue& tree, Permissions permissions) {
    // Set before the early return, so a node given a null or a scalar still knows its type and can
    // be cloned, though it has no tree.
    type_ = &type;
    if (!tree.IsContainer()) return;
    json_ = tree;
    permissions_ = permissions;
}

JsonValue PxJsonNode::ParseOrEmptyObject(std::string_view text) {
    // Only a text of length zero becomes an object; one of mere blanks is trimmed and parsed,
    // which gives null.
    return text.empty() ? JsonValue::NewObject() : JsonValue::Parse(Engine::Trim(text));
}

JsonValue PxJsonNode::EmptyTreeFor(const PxType& type) {
    return type.isArray ? JsonValue::NewList() : JsonValue::NewObject();
}

std::shared_ptr<PxJsonNode> PxJsonNode::CreateFromJsonByType(const JsonValue& tree, const PxType& type,
                                                             Permissions permissions) {
    // static_pointer_cast checks nothing at run time, so isNode has to be tested before the cast.
    // If the fatal handler returns after the failed assertion below, the caller receives null.
    auto node = std::static_pointer_cast<PxJsonNode>(type.isNode ? PxTypes::TryNewByType(type) : nullptr);
    if (node) {
        node->Attach(type, tree, permissions);
    } else {
        Assert(false,
               "Unable to dynamically create: " + type.FullName() + ", you likely need an empty new() constuctor");
    }
    return node;
}

std::shared_ptr<PxJsonNode> PxJsonNode::CreateFromJsonStringByType(std::string_view text, const PxType& type,
                                                                   Permissions permissions) {
    return CreateFromJsonByType(ParseOrEmptyObject(text), type, permissions);
}

std::shared_ptr<PxJsonNode> PxJsonNode::CreateByType(const PxType& type, Permissions permissions) {
    return CreateFromJsonByType(EmptyTreeFor(type), type, permissions);
}

std::shared_ptr<PxJsonNode> PxJsonNode::CreateFromJsonStringUnknown(std::string_view text, Permissions permissions) {
    const JsonValue tree = ParseOrEmptyObject(text);
    if (tree.List()) return CreateFromJson<PxJsonArray<JsonValue>>(tree, permissions);
    if (tree.Object()) return CreateFromJson<PxJsonDictionary>(tree, permissions);
    return nullptr;
}

std::shared_ptr<PxJsonNode> PxJsonNode::Clone(Permissions permissions) const {
    return type_ ? CreateFromJsonByType(json_, *type_, permissions) : nullptr;
}

std::shared_ptr<PxJsonNode> PxJsonNode::CloneForReal(Permissions permissions) const {
    return type_ ? CreateFromJsonByType(DeepCopy(json_), *type_, permissions) : nullptr;
}

JsonValue PxJsonNode::DeepCopy(const JsonValue& value) {
    // This copy still shares a list or an object with the source, so it is replaced by a new
    // container before anything is added. The recursion ends only if no container holds itself.
    JsonValue copy = value;
    if (const JsonObject* object = value.Object()) {
        copy = JsonValue::NewObject();
        for (const auto& [key, item] : *object) copy.Object()->emplace(key, DeepCopy(item));
    } else if (const JsonList* list = value.List()) {
        copy = JsonValue::NewList();
        for (const JsonValue& item : *list) copy.List()->push_back(DeepCopy(item));
    }
    return copy;
}

bool PxJsonNode::IsList() const {
    return dynamic_cast<const PxJsonArrayBase*>(this) != nullptr;
}

bool PxJsonNode::IsDictionary() const {
    return dynamic_cast<const PxJsonDictionary*>(this) != nullptr;
}

PxJsonArrayBase* PxJsonNode::AsArray() {
    return dynamic_cast<PxJsonArrayBase*>(this);
}

PxJsonDictionary* PxJsonNode::AsDictionary() {
    return dynamic_cast<PxJsonDictionary*>(this);
}

int PxJsonNode::Count() const {
    // The class of the view decides what is counted, not the tree: an array view of an object has
    // a count of 0.
    if (IsList()) return json_.List() ? static_cast<int>(json_.List()->size()) : 0;
    return json_.Object() ? static_cast<int>(json_.Object()->size()) : 0;
}

void PxJsonNode::Print() const {
    Log(Serialize());
}

// The view points into the value's own string, so it must not outlive that string or be used after
// a change to it.
std::string_view PxJsonNode::TextOrEmpty(const JsonValue& value) {
    const auto* text = value.If<std::string>();
    return text ? std::string_view(*text) : std::string_view();
}

int PxJsonNode::ParseEnum(std::string_view text, std::span<const PxEnumMember> members) {
    const auto member = std::ranges::find(members, text, &PxEnumMember::name);
    if (member != members.end()) return member->value;
    // Names are tried first, then any integer, even one that no member has. This lets ParseEnum
    // read back the bare number that EnumName writes for an unknown value.
    if (const auto number = Engine::ParseInt(text)) return *number;
    throw std::invalid_argument(Engine::Format("\"{0}\" is not a member of the enumeration", text));
}

std::string PxJsonNode::EnumName(int value, std::span<const PxEnumMember> members) {
    const auto member = std::ranges::find(members, value, &PxEnumMember::value);
    return member != members.end() ? std::string(member->name) : std::to_string(value);
}

// Turns {"a":[1,2]} into seven lines, with "a" one tab deep and the numbers two tabs deep. An
// empty array stays on one line, while an empty object is still broken up.
std::string PxJsonNode::PrettyJson(std::string_view text) {
    std::string flat = Engine::ReplaceAll(text, "\r\n", "");
    // JSON strings must escape line breaks and tabs, so in valid JSON this removes nothing but
    // layout. Spaces are kept.
    std::erase_if(flat, [](char letter) { return letter == '\n' || letter == '\t'; });

    std::string pretty;
    int depth = 0;
    const auto newLine = [&](int change) {
        depth += change;
        pretty += '\n';
        // Surplus closing brackets can make the depth negative, which as an unsigned count would
        // be enormous.
        pretty.append(std::max(depth, 0), '\t');
    };
    for (size_t i = 0; i < flat.size(); ++i) {
        const char letter = flat[i];
        if (letter == '"') {
            // Strings are copied whole, so brackets and commas inside them break no lines; the
            // loop's own step then moves past the closing quote.
            const size_t end = EndOfString(flat, i);
            pretty.append(flat, i, end - i + 1);
            i = end;
            continue;
        }
        // The depth drops before the bracket is written, which lines it up with the line that
        // opened it. The test for "]" mirrors the one for "[" below, so that an empty array
        // changes the depth at neither end.
        if (letter == '}' || (letter == ']' && Previous(flat, i) && Previous(flat, i) != '[')) newLine(-1);
        pretty += letter;
        if (letter == '{' || (letter == '[' && Next(flat, i) && Next(flat, i) != ']')) newLine(1);
        if (letter == ',') newLine(0);
    }
    return std::string(Engine::Trim(pretty));
}

}  // namespace Pellix::CoreClasses
