/*
 * Enters the cameras, the input components and the interaction states into the engine's component
 * registry, all through one function.
 */
#include "interaction/components.hpp"

#include "interaction/cameras/camera_shake.hpp"
#include "interaction/cameras/home_camera.hpp"
#include "interaction/cameras/touch_strategy_camera.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/input_system.hpp"
#include "interaction/states/drag_march_button.hpp"
#include "interaction/states/dragging_army_state.hpp"
#include "interaction/states/world_craft_state.hpp"
#include "interaction/states/world_state_controller.hpp"
#include "interaction/states/world_view_state.hpp"

namespace Orv {

void RegisterInteractionComponents() {
    // The types are listed by hand and nothing here finds a new one by itself: a new component
    // needs its header above and a place in one of these lists.
    Engine::ComponentRegistry::Add<WorldCamera, TouchStrategyCamera, HomeCamera, EditHomeCamera, CameraShakeTest,
                                   InputSystem, ActionBlockInput>();
    Engine::ComponentRegistry::Add<WorldStateController, WorldViewState, WorldUIState, WorldStoryState>();
    Engine::ComponentRegistry::Add<DraggingArmyState, DemoDraggingArmyState, DragMarchButton, WorldCraftState>();
}

}  // namespace Orv
