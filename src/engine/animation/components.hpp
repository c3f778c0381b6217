#pragma once

namespace Engine {

void RegisterAnimationComponents();

}  // namespace Engine
