/*
 * Remembers the main camera's position on activation, then answers each drag event by undoing the
 * camera's sideways and vertical movement since the last one.
 */
#include "interaction/states/moving_camera_state.hpp"

#include "engine/render/camera.hpp"

using Engine::Gestures;

void MovingCameraState::OnActivate() {
    cameraObject_ = _camera() ? &_camera()->Object() : nullptr;
    if (cameraObject_) _prePos = cameraObject_->Position();
    Gestures().drag += {this, &MovingCameraState::onDragging};
    Gestures().dragEnd += {this, &MovingCameraState::onEndDragging};
}

void MovingCameraState::OnDeactivate() {
    Gestures().drag -= {this, &MovingCameraState::onDragging};
    Gestures().dragEnd -= {this, &MovingCameraState::onEndDragging};
}

void MovingCameraState::onDragging(Engine::Gesture&) {
    if (!cameraObject_) return;
    const Engine::Vec3 position = cameraObject_->Position();
    // The stored position is replaced in the same step. Going from (0, 0, 0) to (2, 1, 5) gives
    // (-2, -1, -5), and its z is dropped, so depth isn't taken back.
    const Engine::Vec3 back = std::exchange(_prePos, position) - position;
    cameraObject_->SetPosition(position + cameraObject_->Rotation() * Engine::Vec3(back.x, back.y, 0));
}
