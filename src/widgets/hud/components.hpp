#pragma once

namespace Orv {

void RegisterHudComponents();

}  // namespace Orv
