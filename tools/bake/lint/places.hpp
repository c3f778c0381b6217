#pragma once

#include "bake/lint/lint.hpp"

namespace Bake {

// Armies must be able to reach every hex of the world that a table names: the stages' positions, the hex where squads
// are placed and the barbarians' dens.
void CheckPlaces(Findings& findings);

}  // namespace Bake
