#pragma once

namespace Orv {

void RegisterBuildingWidgetComponents();

}  // namespace Orv
