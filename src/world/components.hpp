#pragma once

namespace Orv {

void RegisterWorldComponents();

}  // namespace Orv
