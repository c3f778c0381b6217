#pragma once

namespace Orv {

void RegisterResourceComponents();

}  // namespace Orv
