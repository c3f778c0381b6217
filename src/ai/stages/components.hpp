#pragma once

namespace Orv {

void RegisterStageComponents();

}  // namespace Orv
