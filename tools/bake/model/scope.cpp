/*
 * Reads strings, numbers and vectors from data nodes whose text may name parameters. Text first
 * puts values in place of names, searching from this scope outward, and Number hands the result to
 * Arithmetic; the vector and keyed readers build on Number. Bind must fill a scope before anything
 * that uses its names is read.
 */
#include "bake/model/scope.hpp"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace Bake::Model {
namespace {

// Works out + - * / and brackets. Anything else gives not-a-number.
class Arithmetic {
public:
    // Sum, Product and Factor each eat what they understand from the front of rest_. Anything left
    // over spoils the whole: "2 3" stops after the 2.
    static float Evaluate(std::string_view text) {
        Arithmetic reader(text);
        const float value = reader.Sum();
        return reader.rest_.empty() ? value : kInvalid;
    }

private:
    static constexpr float kInvalid = std::numeric_limits<float>::quiet_NaN();

    explicit Arithmetic(std::string_view text) : rest_(text) {}

    // Blanks stay skipped even when the symbol does not match; from_chars would not skip them
    // itself.
    bool Take(char symbol) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (!rest_.starts_with(symbol)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    float Sum() {
        float value = Product();
        while (true) {
            if (Take('+')) {
                value += Product();
            } else if (Take('-')) {
                // Working from the left makes "5-2-1" 2, not 4.
                value -= Product();
            } else {
                return value;
            }
        }
    }

    float Product() {
        float value = Factor();
        while (true) {
            if (Take('*')) {
                value *= Factor();
            } else if (Take('/')) {
                value /= Factor();
            } else {
                return value;
            }
        }
    }

    float Factor() {
        // Signs may follow one another, so "2-$x" still works when x is -1: "2--1" gives 3.
        if (Take('-')) return -Factor();
        if (Take('(')) {
            const float value = Sum();
            return Take(')') ? value : kInvalid;
        }
        float value = kInvalid;
        // If nothing matches, value stays not-a-number and rest_ stays put, so empty text is
        // invalid.
        rest_.remove_prefix(std::from_chars(rest_.data(), rest_.data() + rest_.size(), value).ptr - rest_.data());
        return value;
    }

    std::string_view rest_;
};

}  // namespace

void Scope::Bind(const DataNode& values, const Scope& source) {
    for (const DataNode& entry : values.Entries()) {
        const std::string text = source.Text(entry);
        const float number = Arithmetic::Evaluate(text);
        // Storing the result keeps precedence right once it is pasted elsewhere: with a = "1+2"
        // kept as 3, "$a*2" gives 6, where the raw text would give 5. Other text is kept
        // unchanged.
        values_[entry.Key()] = std::isfinite(number) ? fmt::format("{}", number) : text;
    }
}

const std::string& Scope::Value(std::string_view name, const DataNode& user) const {
    if (const auto found = values_.find(name); found != values_.end()) return found->second;
    // The outermost scope has no outer_ to follow, so Fail must not return here.
    if (!outer_) user.Fail(fmt::format("there is no parameter \"{}\"", name));
    return outer_->Value(name, user);
}

std::string Scope::Text(const DataNode& node) const {
    std::string text = node.AsText();
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at)) {
        // Digits and capitals end a name: "$height2" with height 3 becomes "32".
        const size_t end = std::min(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", at + 1), text.size());
        const std::string& value = Value(std::string_view(text).substr(at + 1, end - at - 1), node);
        text.replace(at, end - at, value);
        // Skipping the inserted value keeps a "$" inside it from being expanded again, perhaps
        // endlessly.
        at += value.size();
    }
    return text;
}

float Scope::Number(const DataNode& node) const {
    const std::string text = Text(node);
    const float number = Arithmetic::Evaluate(text);
    if (!std::isfinite(number)) node.Fail(fmt::format("\"{}\" is not a number", text));
    return number;
}

Vec4 Scope::Vector(const DataNode& node, int size) const {
    if (node.IsScalar()) return Vec4(Number(node));
    if (std::ssize(node.Items()) != size) node.Fail(fmt::format("expected {} numbers", size));
    Vec4 vector;
    for (int i = 0; i < size; ++i) vector[i] = Number(node.Items()[i]);
    return vector;
}

float Scope::Number(const DataNode& map, std::string_view key, float fallback) const {
    const DataNode* node = map.Find(key);
    return node ? Number(*node) : fallback;
}

Vec3 Scope::Vector3(const DataNode& map, std::string_view key, Vec3 fallback) const {
    const DataNode* node = map.Find(key);
    return node ? Vec3(Vector(*node, 3)) : fallback;
}

int Scope::Count(const DataNode& map, std::string_view key, int fallback, int least, int most) const {
    // The fallback must lie in the range too, and fractions are rounded: 2.6 counts as 3.
    const int count = Engine::RoundToInt(Number(map, key, float(fallback)));
    if (count < least || count > most) map.Fail(fmt::format("\"{}\" must be from {} to {}", key, least, most));
    return count;
}

}  // namespace Bake::Model
