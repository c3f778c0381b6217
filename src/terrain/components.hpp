#pragma once

namespace Orv {

void RegisterTerrainComponents();

}  // namespace Orv
