#pragma once

#include "engine/scene/component.hpp"

namespace Engine {

// Inside the engine: the active components that await OnStart or have an update hook.
class UpdateLists {
public:
    static void Enter(Component& component);
    static void Leave(Component& component);

    // Also starts the components that these hooks add.
    static void RunPendingStarts();

    // By priority, and within one priority in order of activation.
    static void Run(UpdateHook hook);
};

}  // namespace Engine
