#pragma once

namespace Orv {

// Makes every component of the engine and the game known to scenes and templates.
void RegisterComponents();

}  // namespace Orv
