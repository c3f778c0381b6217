/*
 * Builds one settings tree on first use by merging the built-in YAML with the overrides, then
 * answers typed lookups by walking dotted keys through it. The tree stays cached until Reload
 * drops it. Override merges into that cached tree, so its changes vanish with it.
 */
#include "engine/io/settings.hpp"

#include <optional>

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resources.hpp"

namespace Engine::Settings {
namespace {

constexpr std::string_view kBuiltIn = "Config/Settings";
constexpr std::string_view kOverrides = "settings.yaml";

// Allocated once and never freed, so settings can still be read while static objects are being
// destroyed.
std::optional<DataNode>& Cache() {
    static auto* cache = new std::optional<DataNode>;
    return *cache;
}

DataNode ReadBuiltIn() {
    const std::optional<ResourceFile> file = Resources::ReadFile(kBuiltIn, "yaml");
    return file ? file->ParseYaml() : DataNode();
}

DataNode ReadOverrides() {
    const std::optional<std::string> text = DataFolder::Read(kOverrides);
    return text ? DataNode::ParseYaml(*text, DataFolder::Resolve(kOverrides).string()) : DataNode();
}

DataNode& Tree() {
    if (Cache()) return *Cache();
    // The empty map is cached before a file is read: if both fail, lookups still work and the
    // files are not tried again until Reload.
    DataNode& tree = Cache().emplace(DataNode::Map());
    // The overrides come second so that their values win. Each file has its own try, so a broken
    // one does not cost the other.
    for (const auto read : {ReadBuiltIn, ReadOverrides}) {
        try {
            const DataNode values = read();
            if (!values.Entries().empty()) tree.Merge(values);
        } catch (const std::runtime_error& error) {
            Log::Error("A settings file is ignored: {}", error.what());
        }
    }
    return tree;
}

template <class T, class Convert>
T Get(std::string_view key, T fallback, Convert convert) {
    const DataNode* node = &Tree();
    for (const std::string& name : Split(key, '.')) {
        // A key that leads through a plain value, such as "a.b" where "a" is a number, counts as
        // absent.
        node = node->IsMap() ? node->Find(name) : nullptr;
        if (!node || node->IsNull()) return fallback;
    }
    try {
        return (node->*convert)();
    } catch (const DataError& error) {
        Log::Error("The setting {} is ignored: {}", key, error.what());
        return fallback;
    }
}

}  // namespace

std::string Text(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback), &DataNode::AsText);
}

int Int(std::string_view key, int fallback) {
    return Get(key, fallback, &DataNode::AsInt);
}

float Float(std::string_view key, float fallback) {
    return Get(key, fallback, &DataNode::AsFloat);
}

bool Flag(std::string_view key, bool fallback) {
    return Get(key, fallback, &DataNode::AsBool);
}

void Override(std::string_view key, std::string_view value) {
    const std::vector<std::string> names = Split(key, '.');
    DataNode change = DataNode::Literal(std::string(value));
    // Wraps the value from the innermost name outwards: "network.port" with 80 becomes {port: 80},
    // then {network: {port: 80}}.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        DataNode map = DataNode::Map();
        map.Set(*name, std::move(change));
        change = std::move(map);
    }
    Tree().Merge(change);
}

void Reload() {
    Cache().reset();
}

}  // namespace Engine::Settings
