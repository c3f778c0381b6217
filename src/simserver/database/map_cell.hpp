#pragma once

#include <fmt/format.h>

#include <string>

#include "proto/unit.hpp"

namespace Orv::Data {

// One occupied cell of the map.
struct Map {
    // Cells hold hex addresses too, so z is not compared.
    bool IsAt(const Vector3s& place) const { return pos.x() == place.x() && pos.y() == place.y(); }
    bool operator==(const Map& other) const { return type == other.type && IsAt(other.pos) && uid == other.uid; }

    std::string ToString() const { return fmt::format("{} {} {} {}", TypeName(type), pos.x(), pos.y(), uid); }

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(type, pos, uid);
    }

    Unit::EType type = Unit::eNone;
    // The unit's position when it was last updated; for a castle that never was, a hex address.
    Vector3s pos;
    int uid = 0;
};

}  // namespace Orv::Data
