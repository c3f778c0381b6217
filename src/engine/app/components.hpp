#pragma once

namespace Engine {

// Makes the engine's own components known to scenes and templates.
void RegisterComponents();

}  // namespace Engine
