#pragma once

#include <map>
#include <string>
#include <string_view>

#include "bake/model/geometry.hpp"
#include "engine/io/data_node.hpp"

namespace Bake::Model {

using Engine::DataNode;

// The parameters in force within a part. Reads values in which "$name" stands for a parameter and numbers may be
// sums, such as "$height/2+0.1".
class Scope {
public:
    Scope() = default;
    explicit Scope(const Scope* outer) : outer_(outer) {}

    // Takes every entry of a map, read in the scope `source`.
    void Bind(const DataNode& values, const Scope& source);

    std::string Text(const DataNode& node) const;
    float Number(const DataNode& node) const;
    // A list of `size` numbers, or one number for all of them.
    Vec4 Vector(const DataNode& node, int size) const;

    // The same for an optional key of a map.
    float Number(const DataNode& map, std::string_view key, float fallback) const;
    Vec3 Vector3(const DataNode& map, std::string_view key, Vec3 fallback) const;
    int Count(const DataNode& map, std::string_view key, int fallback, int least, int most) const;

private:
    const std::string& Value(std::string_view name, const DataNode& user) const;

    const Scope* outer_ = nullptr;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Bake::Model
