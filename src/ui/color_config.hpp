#pragma once

#include <string_view>

#include "engine/base/color.hpp"

namespace Orv::ColorConfig {

// "#RRGGBB" or "#RRGGBBAA"; white for a text that is no colour.
inline Engine::Color hexToColor(std::string_view hex) {
    return Engine::Color::FromHex(hex).value_or(Engine::kWhite);
}

}  // namespace Orv::ColorConfig
