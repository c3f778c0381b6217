#pragma once

#include <cstdint>
#include <string_view>

#include "engine/io/fields.hpp"

namespace Engine {

// Every object is on one of 32 layers. "Config/Layers" lists their names in order; layer 0 is always "Default".
namespace Layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kUnknown = -1;

int Find(std::string_view name);

// A layer's name or number in a file. Throws DataError.
int Read(const DataNode& node);

}  // namespace Layers

// A set of layers. In YAML: a list of names, `all`, or `{except: [names]}`.
struct LayerMask {
    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Only(int layer) { return {layer >= 0 && layer < Layers::kCount ? 1u << layer : 0}; }

    constexpr bool Contains(int layer) const { return (bits & Only(layer).bits) != 0; }
    constexpr LayerMask With(int layer) const { return {bits | Only(layer).bits}; }
    constexpr LayerMask Without(int layer) const { return {bits & ~Only(layer).bits}; }
    bool operator==(const LayerMask&) const = default;

    uint32_t bits = 0;
};

template <>
struct FieldCodec<LayerMask> {
    static void Read(const DataNode& node, LayerMask& mask, const ReadContext&);
    static DataNode Write(LayerMask mask);
};

}  // namespace Engine
