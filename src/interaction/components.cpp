#include "interaction/components.hpp"

#include "interaction/cameras/camera_shake.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "interaction/input_system.hpp"

namespace Orv {

void RegisterInteractionComponents() {
    Engine::ComponentRegistry::Add<WorldCamera, CameraShakeTest, InputSystem, ActionBlockInput>();
}

}  // namespace Orv
