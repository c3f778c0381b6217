#pragma once

namespace Orv {

void RegisterUiComponents();

}  // namespace Orv
