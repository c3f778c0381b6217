/*
 * Converts between float positions and integer message vectors, with a factor of 1000 each way.
 */
#include "proto/positions.hpp"

Engine::Vec3 PacketExtensionMethods::ToVector3(const Orv::Vector3s& position) {
    return Engine::Vec3(position.x(), position.y(), position.z()) * FloatRevert;
}

Orv::Vector3s PacketExtensionMethods::ToVector3s(Engine::Vec3 position) {
    using Engine::TruncateToInt;
    const Engine::Vec3 scaled = position * FloatConvert;
    // Anything finer than a thousandth is lost: 1.2345 is sent as 1234, and -1.2345 as -1234.
    return Orv::MakeVector3s(TruncateToInt(scaled.x), TruncateToInt(scaled.y), TruncateToInt(scaled.z));
}

Orv::Vector3s Orv::MakeVector3s(int x, int y, int z) {
    Vector3s vector;
    vector.set_x(x);
    vector.set_y(y);
    vector.set_z(z);
    return vector;
}
