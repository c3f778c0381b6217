/*
 * Reads and changes the JSON object behind a dictionary view, and picks numbers out of
 * "|"-separated texts. Without an object, reads find nothing and writes do nothing.
 */
#include "data/json/px_json_dictionary.hpp"

#include "data/json/json_object.hpp"
#include "data/json/px_json_array.hpp"
#include "engine/base/text.hpp"

namespace Pellix::CoreClasses {

std::vector<std::string> PxJsonDictionary::GetKeys() const {
    // The keys are copies, so a caller may remove entries while going through them.
    std::vector<std::string> keys;
    if (!dictionary()) return keys;
    for (const auto& entry : *dictionary()) keys.push_back(entry.first);
    return keys;
}

void PxJsonDictionary::Remove(std::string_view key) {
    if (dictionary()) dictionary()->erase(key);
}

void PxJsonDictionary::Clear() {
    if (dictionary()) dictionary()->clear();
}

const PxType* PxJsonDictionary::GetKeysValueType(std::string_view key) const {
    const JsonValue* value = json().Find(key);
    if (!value) return nullptr;
    if (value->List()) return &PxType::Of<PxJsonArrayBase>();
    if (value->Object()) return &PxType::Of<PxJsonDictionary>();
    return &PxType::Of<JsonValue>();
}

void PxJsonDictionary::SetObjectValue(std::string_view key, JsonValue value) {
    if (IsCreateable() || Contains(key)) Store(key, std::move(value));
}

std::shared_ptr<PxJsonNode> PxJsonDictionary::GetNodeByType(const PxType& type, std::string_view key) const {
    const JsonValue* value = json().Find(key);
    return value && value->IsContainer() ? CreateFromJsonByType(*value, type, Permissions::READONLY) : nullptr;
}

// Can be const because it changes the shared object and not the view; the const GetNode needs this
// to add a missing key.
void PxJsonDictionary::Store(std::string_view key, JsonValue value) const {
    if (dictionary()) dictionary()->insert_or_assign(std::string(key), std::move(value));
}

int PxJsonParamsDictionary::GetIndexedIntValue(std::string_view key, int index) const {
    // Rounds half to even by way of ToInt: in "1|2.5|3", index 1 gives 2.
    return JsonValue(GetIndexedFloatValue(key, index)).ToInt();
}

float PxJsonParamsDictionary::GetIndexedFloatValue(std::string_view key, int index) const {
    // at() rejects a negative index too, since it turns into a huge unsigned one. A missing key is
    // logged by GetValue and read as an empty text.
    return JsonValue(Engine::Split(GetValue<std::string>(key), '|').at(index)).ToFloat();
}

}  // namespace Pellix::CoreClasses
