#include "interaction/components.hpp"

#include "interaction/cameras/camera_shake.hpp"
#include "interaction/cameras/world_camera.hpp"

namespace Orv {

void RegisterInteractionComponents() {
    Engine::ComponentRegistry::Add<WorldCamera, CameraShakeTest>();
}

}  // namespace Orv
