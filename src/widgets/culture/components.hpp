#pragma once

namespace Orv {

void RegisterCultureComponents();

}  // namespace Orv
