/*
 * Stores shader values by interned name. A PropertyId is an index into one table for the whole
 * program, so comparing ids compares two ints. A PropertyBlock shares its entry list with its
 * copies until one of them is written to, when Writable gives the writer a list of its own.
 */
#include "engine/render/property_block.hpp"

#include <deque>
#include <unordered_map>

#include "engine/base/text.hpp"
#include "engine/io/palette.hpp"
#include "engine/render/texture.hpp"

namespace Engine {
namespace {

struct NameTable {
    // A deque keeps its texts in place for the keys to point at.
    std::deque<std::string> names;
    // The keys are views into `names`, so a text there must never be changed or removed.
    std::unordered_map<std::string_view, int> indices;
};

// Made on first use, so that ids can be constructed during static initialisation.
NameTable& Names() {
    static NameTable table;
    return table;
}

// A value of another type counts as unset: GetFloat on an entry that holds a vector gives 0.
template <class T>
T ValueOr(const PropertyBlock::Value* value, T fallback) {
    const T* held = std::get_if<T>(value);
    return held ? *held : fallback;
}

PropertyBlock::Array MakeArray(int components, const void* data, size_t count) {
    const auto* first = static_cast<const float*>(data);
    return {components, std::make_shared<std::vector<float>>(first, first + count * components)};
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = Names();
    auto found = table.indices.find(name);
    if (found == table.indices.end()) {
        // Taken before the name is appended, so the first name gets 0.
        const int index = static_cast<int>(table.names.size());
        found = table.indices.emplace(table.names.emplace_back(name), index).first;
    }
    index_ = found->second;
}

const std::string& PropertyId::Name() const {
    return Names().names[index_];
}

// Every change must go through here. After B = A, the first write to B copies the list and A keeps
// its own. The textures and arrays in it stay shared.
PropertyBlock::Entries& PropertyBlock::Writable() {
    if (!entries_) {
        entries_ = std::make_shared<Entries>();
    } else if (entries_.use_count() > 1) {
        entries_ = std::make_shared<Entries>(*entries_);
    }
    return *entries_;
}

void PropertyBlock::Set(PropertyId id, Value value) {
    Entries& entries = Writable();
    // Replacing in place keeps each id in the list once.
    const auto found = std::ranges::find(entries, id, &Entries::value_type::first);
    if (found == entries.end()) {
        entries.emplace_back(id, std::move(value));
    } else {
        found->second = std::move(value);
    }
}

void PropertyBlock::SetTexture(PropertyId id, std::shared_ptr<Texture> texture) {
    if (texture) {
        Set(id, std::move(texture));
    } else if (Find(id)) {
        // Reached only when the id is set, so unsetting an absent one neither copies a shared list
        // nor makes a new one.
        std::erase_if(Writable(), [id](const auto& entry) { return entry.first == id; });
    }
}

void PropertyBlock::SetFloatArray(PropertyId id, std::span<const float> values) {
    Set(id, MakeArray(1, values.data(), values.size()));
}

void PropertyBlock::SetVectorArray(PropertyId id, std::span<const Vec4> values) {
    Set(id, MakeArray(4, values.data(), values.size()));
}

// The pointer is good only until the block is next changed: an added entry may move the others.
const PropertyBlock::Value* PropertyBlock::Find(PropertyId id) const {
    if (!entries_) return nullptr;
    for (const auto& [key, value] : *entries_) {
        if (key == id) return &value;
    }
    return nullptr;
}

float PropertyBlock::GetFloat(PropertyId id) const {
    return ValueOr(Find(id), 0.0f);
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    return ValueOr(Find(id), Vec4(0));
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 value = GetVector(id);
    return {value.r, value.g, value.b, value.a};
}

Mat4 PropertyBlock::GetMatrix(PropertyId id) const {
    return ValueOr(Find(id), Mat4(0));
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    return ValueOr(Find(id), std::shared_ptr<Texture>());
}

void PropertyBlock::Read(PropertyId id, const DataNode& value) {
    if (value.IsList()) {
        const std::span<const DataNode> items = value.Items();
        if (items.size() < 2 || items.size() > 4) value.Fail("expected two to four numbers");
        Vec4 vector(0);
        // Missing components stay zero: a list of 1 and 2 becomes (1, 2, 0, 0).
        for (size_t i = 0; i < items.size(); ++i) vector[static_cast<int>(i)] = items[i].AsFloat();
        SetVector(id, vector);
    } else if (const std::optional<float> number = ParseFloat(value.AsText())) {
        SetFloat(id, *number);
    } else if (const std::optional<Color> color = Palette::Parse(value.AsText())) {
        SetColor(id, *color);
    } else {
        // Numbers and colours are tried first, so only a text that is neither is taken as a path.
        SetTexture(id, Resources::Require<Texture>(value));
    }
}

bool PropertyBlock::operator==(const PropertyBlock& other) const {
    if (entries_ == other.entries_) return true;
    // No list and an empty list are equal, and neither is dereferenced. Otherwise the order of the
    // entries counts, and arrays are equal only when they share their storage.
    return Empty() || other.Empty() ? Empty() == other.Empty() : *entries_ == *other.entries_;
}

PropertyBlock& ShaderGlobals() {
    static PropertyBlock globals;
    return globals;
}

}  // namespace Engine
