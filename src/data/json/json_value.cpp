/*
 * Parses JSON text into a tree of JsonValue, writes trees back as text and converts single values
 * to numbers, flags and text. Parse lets nlohmann's event parser drive a TreeBuilder, which
 * attaches each value to the innermost open container; Serialize goes the other way through a
 * temporary nlohmann document. Lists and objects are held by shared pointer, so copies of a
 * JsonValue share one container. Conversions throw InvalidCastError for an unsuitable kind,
 * FormatError for unreadable text and OverflowError for an integer out of range.
 */
#include "data/json/json_value.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/json/json_object.hpp"
#include "engine/base/format.hpp"
#include "engine/base/text.hpp"

namespace Pellix::CoreClasses {
namespace {

using Document = nlohmann::ordered_json;

// Trees are walked recursively, so a text nested deeper than this is refused.
constexpr size_t kMaxDepth = 256;

// Builds the tree as the parser reads the text. Answering false stops the parser.
class TreeBuilder final : public Document::json_sax_t {
public:
    // Complete only when the parser has reported success; after a refusal it holds whatever was
    // read so far.
    const JsonValue& Tree() const { return tree_; }

    bool null() override { return Add({}); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(int64_t number) override { return Add(number); }
    bool number_unsigned(uint64_t number) override {
        // The parser reports integers without a minus sign here, so 5 arrives this way too. Those
        // above 2^63 - 1 become doubles and may lose their last digits.
        return std::in_range<int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
    }
    bool number_float(double number, const std::string&) override { return Add(number); }
    bool string(std::string& text) override { return Add(text); }
    bool binary(binary_t&) override { return false; }
    bool key(std::string& name) override {
        // One name is enough, even with nesting: an inner container is stored under its key before
        // its own keys arrive.
        key_ = name;
        return true;
    }
    bool start_object(size_t) override { return Open(JsonValue::NewObject()); }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(JsonValue::NewList()); }
    bool end_array() override { return Close(); }
    bool parse_error(size_t, const std::string&, const Document::exception&) override { return false; }

private:
    bool Add(JsonValue value) {
        if (open_.empty()) {
            // With no container open, this is the root.
            tree_ = std::move(value);
        } else if (JsonList* list = open_.back().List()) {
            list->push_back(std::move(value));
        } else {
            // A repeated key takes the last value but keeps its first place: {"a":1,"b":2,"a":3}
            // gives a = 3, then b = 2.
            open_.back().Object()->insert_or_assign(key_, std::move(value));
        }
        return true;
    }
    bool Open(const JsonValue& container) {
        Add(container);
        // This copy and the one just added share the same container, so what is put in through
        // open_ shows up in the tree.
        open_.push_back(container);
        // 256 nested containers pass; opening the 257th stops the parser.
        return open_.size() <= kMaxDepth;
    }
    bool Close() {
        // Drops only this reference; the parent, or tree_ for the root, still holds the container.
        open_.pop_back();
        return true;
    }

    JsonValue tree_;
    // The lists and objects that are being filled, the innermost last.
    std::vector<JsonValue> open_;
    std::string key_;
};

// Recurses into lists and objects and keeps the order of the keys. A tree must not contain itself,
// since the recursion ends only at plain values.
Document ToDocument(const JsonValue& value) {
    if (const JsonObject* object = value.Object()) {
        Document target = Document::object();
        for (const auto& [key, item] : *object) target[key] = ToDocument(item);
        return target;
    }
    if (const JsonList* list = value.List()) {
        Document target = Document::array();
        for (const JsonValue& item : *list) target.push_back(ToDocument(item));
        return target;
    }
    if (const auto* text = value.If<std::string>()) return *text;
    if (const auto* flag = value.If<bool>()) return *flag;
    if (const auto* number = value.If<double>()) return *number;
    if (const auto* integer = value.If<int64_t>()) return *integer;
    // What is left is null, which nlohmann builds from nullptr.
    return nullptr;
}

// Never returns, so callers can use the pointer they have just tested, and ToText can end with
// this call.
[[noreturn]] void FailCast(const JsonValue& value, std::string_view target) {
    throw InvalidCastError(Engine::Format("A {0} is not {1}", value.KindName(), target));
}

[[noreturn]] void FailOverflow(const JsonValue& value) {
    // ToText itself throws for a null, a list or a dictionary, so this is for values already known
    // to be a number, a flag or a text.
    throw OverflowError(value.ToText() + " is out of range");
}

// Separates an integer that is too large from a text that is none: "99999999999999999999" passes,
// while "12a" and "-" do not.
bool IsWrittenAsInteger(std::string_view text) {
    text = Engine::Trim(text);
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

JsonValue JsonValue::NewList() {
    JsonValue value;
    value.value_ = std::make_shared<JsonList>();
    return value;
}

JsonValue JsonValue::NewObject() {
    JsonValue value;
    value.value_ = std::make_shared<JsonObject>();
    return value;
}

JsonValue JsonValue::Parse(std::string_view text) {
    TreeBuilder builder;
    // A malformed text gives null, just as the valid text "null" does, so a caller can't tell them
    // apart.
    return Document::sax_parse(text, &builder) ? builder.Tree() : JsonValue();
}

std::string JsonValue::Serialize() const {
    // -1 writes everything on one line, false leaves characters beyond ASCII unescaped, and
    // replace puts U+FFFD for invalid UTF-8 where the default would throw.
    return ToDocument(*this).dump(-1, ' ', false, Document::error_handler_t::replace);
}

JsonValue* JsonValue::Find(std::string_view key) const {
    JsonObject* object = Object();
    if (!object) return nullptr;
    auto found = object->find(key);
    // Null means no object or no such key; a key whose value is null still gives a pointer. It
    // points into the object's own storage, so don't keep it while keys are added or removed.
    return found == object->end() ? nullptr : &found.value();
}

std::string_view JsonValue::KindName() const {
    // Indexed by the alternative that value_ holds, so the order must match the variant's.
    constexpr std::string_view kNames[] = {"null", "flag", "integer", "double", "text", "list", "dictionary"};
    return kNames[value_.index()];
}

int JsonValue::ToInt() const {
    const int64_t wide = ToInt64();
    // 3000000000 fits 64 bits but not an int, so it ends here.
    if (!std::in_range<int>(wide)) FailOverflow(*this);
    return static_cast<int>(wide);
}

int64_t JsonValue::ToInt64() const {
    if (const auto* integer = If<int64_t>()) return *integer;
    if (const auto* flag = If<bool>()) return *flag;
    if (const auto* number = If<double>()) {
        // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
        // 4.
        const double rounded = std::nearbyint(*number);
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well. The upper bound is excluded because 2^63 itself does not fit.
        if (!(rounded >= -0x1p63 && rounded < 0x1p63)) FailOverflow(*this);
        return static_cast<int64_t>(rounded);
    }
    const auto* text = If<std::string>();
    if (!text) FailCast(*this, "an integer");
    if (const auto parsed = Engine::ParseInt64(*text)) return *parsed;
    // Digits that could not be parsed are too large a number, not a malformed one, and get the
    // other exception.
    if (IsWrittenAsInteger(*text)) FailOverflow(*this);
    throw FormatError('"' + *text + "\" is not an integer");
}

float JsonValue::ToFloat() const {
    // Converted directly, since going through double could round twice.
    if (const auto* integer = If<int64_t>()) return static_cast<float>(*integer);
    const double number = ToDouble();
    // A double beyond the range of float has no defined conversion, so 1e39 gives infinity and
    // -1e39 negative infinity. NaN fails the comparison and is passed on by the cast.
    if (std::abs(number) > std::numeric_limits<float>::max()) return number < 0 ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(number);
}

double JsonValue::ToDouble() const {
    if (const auto* number = If<double>()) return *number;
    if (const auto* integer = If<int64_t>()) return static_cast<double>(*integer);
    if (const auto* flag = If<bool>()) return *flag;
    const auto* text = If<std::string>();
    if (!text) FailCast(*this, "a number");
    if (const auto parsed = Engine::ParseDouble(*text)) return *parsed;
    throw FormatError('"' + *text + "\" is not a number");
}

bool JsonValue::ToFlag() const {
    const auto* text = If<std::string>();
    // Any number but 0 is true, 0.5 included. As a text, though, "1" is refused: only the two
    // words count, in any letter case and with blanks around them.
    if (!text) return ToDouble() != 0;
    const std::string word = Engine::ToLower(Engine::Trim(*text));
    if (word != "true" && word != "false") throw FormatError('"' + *text + "\" is neither true nor false");
    return word == "true";
}

std::string JsonValue::ToText() const {
    if (const auto* text = If<std::string>()) return *text;
    if (const auto* integer = If<int64_t>()) return Engine::ToText(*integer);
    if (const auto* number = If<double>()) return Engine::ToText(*number);
    if (const auto* flag = If<bool>()) return Engine::ToText(*flag);
    // Null, lists and dictionaries have no plain text; Serialize writes those.
    FailCast(*this, "a text");
}

}  // namespace Pellix::CoreClasses
