#pragma once

namespace Orv {

void RegisterDataComponents();

}  // namespace Orv
