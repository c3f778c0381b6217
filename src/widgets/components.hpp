#pragma once

namespace Orv {

void RegisterWidgetComponents();

}  // namespace Orv
