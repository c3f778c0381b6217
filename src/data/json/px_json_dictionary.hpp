#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/json/px_json_node.hpp"

namespace Pellix::CoreClasses {

// A view of a JSON object.
class PxJsonDictionary : public PxJsonNode {
public:
    JsonObject* dictionary() const { return json().Object(); }

    bool Contains(std::string_view key) const { return json().Find(key) != nullptr; }
    std::vector<std::string> GetKeys() const;
    void Remove(std::string_view key);
    void Clear();

    // The type of PxJsonArrayBase for a list, of PxJsonDictionary for an object and of JsonValue for anything else;
    // none for a missing key.
    const PxType* GetKeysValueType(std::string_view key) const;

    // The fallback is for a missing key or a null only; see ConvertTo for the rest.
    template <class T>
    T GetValue(std::string_view key, T fallback) const {
        const JsonValue* value = json().Find(key);
        return value && !value->IsNull() ? ConvertTo<T>(*value) : fallback;
    }

    template <class T>
    void SetValue(std::string_view key, const T& value) {
        SetObjectValue(key, ToRaw(value));
    }

    // A write to a missing key is dropped unless the node is creatable.
    void SetObjectValue(std::string_view key, JsonValue value);

    // A new view of the key's value. A creatable node adds a missing key; any other gives a node without a tree.
    template <class T>
    std::shared_ptr<T> GetNode(std::string_view key) const {
        if (const JsonValue* value = json().Find(key)) return CreateFromJson<T>(*value, permissions());
        if (!IsCreateable()) return CreateFromJson<T>({}, permissions());
        auto node = Create<T>(permissions());
        Store(key, node->json());
        return node;
    }

    void SetNode(std::string_view key, const PxJsonNode& node) { SetObjectValue(key, node.json()); }

    // A read-only view of the key's value; none unless that is a list or an object.
    std::shared_ptr<PxJsonNode> GetNodeByType(const PxType& type, std::string_view key) const;

private:
    void Store(std::string_view key, JsonValue value) const;
};

// A dictionary of settings, whose values may be lists of numbers such as "1|2.5|3".
class PxJsonParamsDictionary : public PxJsonDictionary {
public:
    using PxJsonDictionary::GetValue;

    // Logs a missing key.
    template <class T>
    T GetValue(std::string_view name) const {
        if (!Contains(name)) LogError("Key not found: " + std::string(name));
        return GetValue<T>(name, T());
    }

    template <class T>
    T TryGetValue(std::string_view name, T fallback) const {
        return GetValue<T>(name, std::move(fallback));
    }

    // Throw std::out_of_range and FormatError.
    int GetIndexedIntValue(std::string_view key, int index) const;
    float GetIndexedFloatValue(std::string_view key, int index) const;
};

}  // namespace Pellix::CoreClasses
