#pragma once

#include <cstdint>

#include "world/hex/hex_types.hpp"

// A change to one hex of the running level.
struct ModifyData {
    ModifyData Clone() const { return *this; }

    Vector2i Hex;
    // The variant; only its low three bits count.
    uint8_t Blend = 0;
    int16_t Rotate = 0;
    float Order = 0;
    // The terrain id.
    int Type = 0;
};
