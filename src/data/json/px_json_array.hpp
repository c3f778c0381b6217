#pragma once

#include <any>
#include <vector>

#include "data/json/px_json_node.hpp"

namespace Pellix::CoreClasses {

// A view of a JSON list. An index outside it throws std::out_of_range.
class PxJsonArrayBase : public PxJsonNode {
public:
    JsonList* array() const { return json().List(); }
    void Clear();
    JsonValue& GetOrAssert(int index) const;

    template <class T>
    std::vector<T> ToArray() const {
        std::vector<T> values;
        for (int i = 0; i < Count(); ++i) values.push_back(StandardConversion<T>(GetOrAssert(i)));
        return values;
    }

    // For callers that do not know the element type; each std::any holds a PxJsonArray<T>::Element.
    virtual const PxType& GetDataType() const = 0;
    virtual std::any Add() = 0;
    virtual std::any Remove(int index) = 0;
    virtual std::any Get(int index) const = 0;
    virtual std::any Set(int index, const std::any& value) = 0;

protected:
    void Append(JsonValue value);

    // Logs why, when there is no node or no list.
    void AppendNode(const PxJsonNode* node);
};

// T is a class of node, which wraps an element anew on every read, or anything that ConvertTo knows.
template <class T>
class PxJsonArray : public PxJsonArrayBase {
    static constexpr bool kHoldsNodes = std::is_base_of_v<PxJsonNode, T>;

public:
    using Element = std::conditional_t<kHoldsNodes, std::shared_ptr<T>, T>;

    Element GetAt(int index) const {
        const JsonValue& raw = GetOrAssert(index);
        if constexpr (kHoldsNodes) {
            return CreateFromJson<T>(raw, permissions());
        } else if constexpr (std::is_enum_v<T>) {
            return ConvertTo<T>(raw);
        } else {
            return StandardConversion<T>(raw);
        }
    }
    Element operator[](int index) const { return GetAt(index); }

    Element SetAt(int index, Element value) {
        if constexpr (kHoldsNodes) {
            GetOrAssert(index) = value ? value->json() : JsonValue();
        } else {
            GetOrAssert(index) = ToRaw(value);
        }
        return value;
    }

    Element Add(Element value) {
        if constexpr (kHoldsNodes) {
            AppendNode(value.get());
        } else {
            Append(ToRaw(value));
        }
        return value;
    }

    Element AddNew() {
        if constexpr (kHoldsNodes) {
            return Add(std::static_pointer_cast<T>(CreateByType(GetDataType(), permissions())));
        } else {
            return Add(T());
        }
    }

    Element RemoveAt(int index) {
        Element value = GetAt(index);
        array()->erase(array()->begin() + index);
        return value;
    }

    std::vector<Element> GetArray() const {
        std::vector<Element> values;
        for (int i = 0; i < Count(); ++i) values.push_back(GetAt(i));
        return values;
    }

    const PxType& GetDataType() const override { return PxType::Of<T>(); }
    std::any Add() override { return AddNew(); }
    std::any Remove(int index) override { return RemoveAt(index); }
    std::any Get(int index) const override { return GetAt(index); }
    std::any Set(int index, const std::any& value) override { return SetAt(index, std::any_cast<Element>(value)); }
};

}  // namespace Pellix::CoreClasses
