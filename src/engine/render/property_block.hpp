#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/color.hpp"

namespace Engine {

class DataNode;
class Texture;

// The name of a shader input. Making one looks the text up, so keep those that are used many times a frame.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    int index_;
};

// Values for shader inputs. Copies are cheap and independent of one another.
class PropertyBlock {
public:
    // One value for each instance of an instanced draw.
    struct Array {
        int components;
        std::shared_ptr<const std::vector<float>> values;

        bool operator==(const Array&) const = default;
    };
    using Value = std::variant<float, Vec4, Mat4, std::shared_ptr<Texture>, Array>;

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetVector(PropertyId id, Vec4 value) { Set(id, value); }
    void SetColor(PropertyId id, Color value) { Set(id, value.ToVec4()); }
    void SetMatrix(PropertyId id, const Mat4& value) { Set(id, value); }
    // None unsets it.
    void SetTexture(PropertyId id, std::shared_ptr<Texture> texture);
    // The values are copied.
    void SetFloatArray(PropertyId id, std::span<const float> values);
    void SetVectorArray(PropertyId id, std::span<const Vec4> values);
    void Set(PropertyId id, Value value);

    // Zero, or none, for what is not set.
    float GetFloat(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    Mat4 GetMatrix(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;
    const Value* Find(PropertyId id) const;

    // In a file a value is a number, a list of two to four numbers, a colour, or the path of a texture.
    // Throws DataError.
    void Read(PropertyId id, const DataNode& value);

    void Clear() { entries_.reset(); }
    bool Empty() const { return !entries_ || entries_->empty(); }
    bool operator==(const PropertyBlock& other) const;

private:
    using Entries = std::vector<std::pair<PropertyId, Value>>;

    Entries& Writable();

    std::shared_ptr<Entries> entries_;
};

// What every shader sees unless its material or draw says otherwise: ShaderGlobals().SetFloat("_Cheat", 1).
PropertyBlock& ShaderGlobals();

}  // namespace Engine
