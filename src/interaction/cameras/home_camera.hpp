#pragma once

#include <string_view>

#include "engine/base/curve.hpp"
#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween.hpp"

namespace Engine {
class AnimationController;
class BoxShape;
class ImageEffect;
struct Gesture;
}  // namespace Engine
namespace Orv {
class IMessage;
}

// The camera of a home view. One finger pans over the ground; two fingers dragged up or down tilt it, and it eases back
// into its range of tilt when they lift; a pinch moves it along its first line of sight between two heights. The
// ground it may look at narrows from a far rectangle to a near one as it comes down. It can play an intro, during
// which it ignores the fingers, and it glides where three messages send it.
class HomeCamera : public Engine::Component {
public:
    static constexpr std::string_view MovePositionMsgID = "MovePositionMsgID";            // Vec3, plus the offset
    static constexpr std::string_view MoveLoaclPositionMsgID = "MoveLoaclPositionMsgID";  // Vec3
    static constexpr std::string_view RotateLoaclMsgID = "RotateLoaclMsgID";              // float: the tilt
    static constexpr std::string_view cutInStateName = "CutIn";
    // Fingers act only while it is set.
    static inline bool IsControlActive = true;

    // Plays the intro.
    void CutIn();
    bool IsCutin() const { return isCutin; }
    float ZoomValue() const { return zoomValue; }
    const Engine::Rect& CurrentLimit() const { return currentLimit; }

    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;
    void OnDispose() override;

protected:
    // Blends the limits by the zoom and keeps the camera inside them.
    virtual void limitPosition();

private:
    template <class Visit>
    void ForEachGesture(Visit visit);
    template <class Visit>
    void ForEachMessage(Visit visit);

    bool AcceptsFingers() const { return !isCutin && IsControlActive; }
    void OnDrag(Engine::Gesture& gesture);
    void OnPinch(Engine::Gesture& gesture);
    void OnPinchStart(Engine::Gesture& gesture);
    void EndTouch(Engine::Gesture& gesture);
    void zoomCamera(float pinchDelta);
    void rotateamera(float fingerMovementY);
    void panCamera(Engine::Vec2 fingerMovement);
    void ComputeZoomValue();
    void Arrived();

    void performanceChanged(const Orv::IMessage&);
    void movePositionMsg(const Orv::IMessage& message);
    void moveLocalPositionMsg(const Orv::IMessage& message);
    void rotateLocalMsg(const Orv::IMessage& message);

    Engine::Vec3 movePositionMgsOffset{17.1f, 0, -8.4f};
    float movementSpeed = 2000;
    float minZoom = 5;
    float maxZoom = 0;
    float zoomValue = 0;
    float zoomSpeed = 1;
    Engine::Vec3 zoomVector{0};
    float RotateSpeed = 1;
    float MinRotateLength = 10;
    float saveRotateLength = 0;
    float MinRotateX = 0;
    float MaxRotateX = 0;
    float OverRange = 10;
    float PullBackPower = 20;
    bool enableLimit = true;
    Engine::Rect LimitNear{-10, 10, -10, 10};
    Engine::Rect LimitFar{-50, 50, -50, 50};
    Engine::Rect currentLimit{-50, 50, -50, 50};
    Engine::Curve LimitCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::AnimationController> cutintAnimator;
    bool isCutin = false;
    Engine::Ref<Engine::ImageEffect> imageEffect;
    bool isPinching = false, isRotate = false;
    bool isStarted = false;
    Engine::Tween glide;
};

// The camera of the building editor: a finger moves the point it looks at across the ground, inside a box, and the
// camera keeps its offset from that point; zooming slides it toward the point.
class EditHomeCamera final : public Engine::Component {
public:
    // Longer brings the camera closer to the point; within 0 and _zoomLengthLimit.
    void Zoom(float delta);
    // Turns the mouse wheel into zoom.
    void onUpdateScroll();
    float ZoomLength() const { return _zoomLength; }

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;

private:
    template <class Visit>
    void ForEachGesture(Visit visit);
    static bool IsIgnored(const Engine::Gesture& gesture);
    void InputControllerOnSwipeStart(Engine::Gesture& gesture);
    void InputControllerOnSwipeUpdate(Engine::Gesture& gesture);
    void onPinchStart(Engine::Gesture& gesture);
    void onPinchEnd(Engine::Gesture& gesture);
    void PlaceCamera();

    Engine::Ref<Engine::SceneObject> _targetPoint;
    Engine::Ref<Engine::BoxShape> _limitBoxCollider;
    Engine::Bounds _limitBounds;
    float _swipeSpeed = 0.1f;
    float _zoomSpeed = 1;
    float _zoomSpeedOnMouseScroll = 1;
    float _zoomLengthLimit = 10;
    float _zoomLength = 0;
    Engine::Vec3 _initVectorFromTargetToCam{0};
    Engine::Vec3 _initVectorFromTargetToCamNormal{0};
    Engine::Vec3 _planeCamPos{0};
    bool started = false;
};
