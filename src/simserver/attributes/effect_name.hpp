#pragma once

#include <string>

#include "data/rows/enums.hpp"

namespace GameServerAttribute {

// The enumerator's name, for the log; the digits for a value without one.
std::string EffectName(Orv::Data::EffectType type);

}  // namespace GameServerAttribute
