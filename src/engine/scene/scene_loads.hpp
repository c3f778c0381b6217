#pragma once

namespace Engine {

// Inside the engine: what the frame loop does for the scene loads under way.
void AdvanceSceneLoads();
void ResetSceneLoads();

}  // namespace Engine
