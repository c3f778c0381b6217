#pragma once

#include "core/state_controller.hpp"
#include "engine/input/gestures.hpp"

// While something is dragged, takes back the main camera's own movement. It finishes with the drag.
class MovingCameraState : public BaseState {
public:
    struct Data {};

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    virtual void onDragging(Engine::Gesture& gesture);
    virtual void onEndDragging(Engine::Gesture&) { Finish(true); }

private:
    Engine::Vec3 _prePos;
    Engine::Ref<Engine::SceneObject> cameraObject_;
};
