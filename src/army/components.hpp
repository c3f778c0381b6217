#pragma once

namespace Orv {

void RegisterArmyComponents();

}  // namespace Orv
