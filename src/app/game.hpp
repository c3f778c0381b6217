#pragma once

namespace Orv {

inline constexpr const char* kTitle = "Orv";

// Makes every component of the engine and the game known to scenes and templates.
void RegisterComponents();

// Registers the components and loads the first scene. False, with the cause in the log, when that fails.
bool StartGame();

}  // namespace Orv
