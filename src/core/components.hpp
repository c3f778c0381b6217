#pragma once

namespace Orv {

void RegisterCoreComponents();

}  // namespace Orv
