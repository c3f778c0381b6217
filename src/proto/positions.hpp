#pragma once

#include "engine/base/math.hpp"
#include "proto/ClientModelIDs.pb.h"

// Between world positions and the thousandths that messages carry.
namespace PacketExtensionMethods {

inline constexpr float FloatConvert = 1000.0f;
inline constexpr float FloatRevert = 0.001f;

Engine::Vec3 ToVector3(const Orv::Vector3s& position);

// Truncates towards zero.
Orv::Vector3s ToVector3s(Engine::Vec3 position);

}  // namespace PacketExtensionMethods

using PacketExtensionMethods::ToVector3;
using PacketExtensionMethods::ToVector3s;

namespace Orv {

// From components as they stand: thousandths, or a hex address.
Vector3s MakeVector3s(int x, int y, int z = 0);

inline bool operator==(const Vector3s& a, const Vector3s& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

}  // namespace Orv
