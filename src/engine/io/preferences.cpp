/*
 * Keeps the preferences as one JSON object in memory, read from the data folder when first needed
 * and written back by Flush. Getters and setters share the one Store through Values, and a change
 * only marks the Store, so nothing reaches the file before Flush.
 */
#include "engine/io/preferences.hpp"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/log.hpp"
#include "engine/io/data_folder.hpp"

namespace Engine::Preferences {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFileName = "preferences.json";

struct Store {
    std::optional<Json> values;
    bool changed = false;
};

Store& TheStore() {
    // Never deleted, so the preferences can still be used by code that runs while static objects
    // are destroyed.
    static Store* store = new Store;
    return *store;
}

Json ReadFile() {
    try {
        const std::optional<std::string> text = DataFolder::Read(kFileName);
        if (!text) return Json::object();
        // With exceptions off, a text that is no JSON gives a discarded value, which is no object
        // and so counts as damaged. So does an object with a list or a map inside.
        Json values = Json::parse(*text, nullptr, false);
        if (values.is_object() && std::all_of(values.begin(), values.end(), std::mem_fn(&Json::is_primitive))) {
            return values;
        }
        Log::Error("{} is damaged; the preferences start afresh", DataFolder::Resolve(kFileName).string());
    } catch (const FileError& error) {
        Log::Error("The preferences start afresh: {}", error.what());
    }
    return Json::object();
}

Json& Values() {
    Store& store = TheStore();
    if (!store.values) store.values = ReadFile();
    return *store.values;
}

void Set(std::string_view key, Json value) {
    // An absent key is added here as null, which equals no integer or text, so a new value counts
    // as a change.
    Json& stored = Values()[key];
    if (stored == value) return;
    stored = std::move(value);
    TheStore().changed = true;
}

bool IsInt(const Json& value) {
    // The parser stores a number without a minus sign as unsigned, while SetInt stores a signed
    // one. A 3000000000 in the file is refused here, not wrapped.
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<uint64_t>());
    return value.is_number_integer() && std::in_range<int>(value.get<int64_t>());
}

// None when the key is absent, or holds something else than is asked for.
template <class Test>
const Json* Find(std::string_view key, Test fits, std::string_view kind) {
    const auto found = Values().find(key);
    if (found == Values().end()) return nullptr;
    if (fits(*found)) return &*found;
    Log::Warning("{}: {} is not {}, so its default is used", kFileName, key, kind);
    return nullptr;
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
    const Json* value = Find(key, IsInt, "an integer");
    return value ? value->get<int>() : fallback;
}

std::string GetText(std::string_view key, std::string_view fallback) {
    const Json* value = Find(key, std::mem_fn(&Json::is_string), "a text");
    return value ? value->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetText(std::string_view key, std::string_view value) {
    Set(key, value);
}

bool Has(std::string_view key) {
    return Values().contains(key);
}

void Remove(std::string_view key) {
    if (Values().erase(std::string(key)) > 0) TheStore().changed = true;
}

void RemoveAll() {
    TheStore() = {Json::object(), true};
}

bool Flush() {
    if (!TheStore().changed) return true;
    try {
        // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw an
        // exception that is no FileError and passes the catch below.
        DataFolder::Write(kFileName, Values().dump(2, ' ', false, Json::error_handler_t::replace) + '\n');
    } catch (const FileError& error) {
        Log::Error("The preferences were not saved: {}", error.what());
        return false;
    }
    TheStore().changed = false;
    return true;
}

void Reload() {
    TheStore() = {};
}

}  // namespace Engine::Preferences
