#pragma once

#include "bake/sound/signal.hpp"

namespace Bake {

// The echo alone that a hall gives back. It dies away within `seconds`, and is that much longer than the signal.
Signal Reverberation(const Signal& dry, float seconds);

}  // namespace Bake
