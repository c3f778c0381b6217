#pragma once

#include <string_view>

#include "engine/base/curve.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/tween.hpp"

namespace Engine {
struct Gesture;
}
namespace Orv {
class IMessage;
}

// The camera of the world map, which looks down at a slant. A finger drags and flings it, and a pinch moves it along
// its line of sight. Everything else steers it through the bus. Its own motion goes by the fixed step in every frame,
// so it keeps moving while the game is paused.
class WorldCamera final : public Engine::Component {
public:
    struct FoucsProxyData {
        float smoothHeight = 50;
        Engine::Vec3 pos;
    };

    // Each with its payload.
    static constexpr std::string_view FollowWorldObjectMsgID = "FollowWorldObjectMsgID";  // Ref<SceneObject>
    static constexpr std::string_view FollowCancelMsgID = "FollowCancelMsgID";            // none
    static constexpr std::string_view FocusWorldPosMsgID = "FocusWorldPosMsgID";          // Vec3: glide to look at it
    static constexpr std::string_view FocusWorldPosWithHeightMsgID = "FocusWorldPosWithHeightMsgID";  // FoucsProxyData
    static constexpr std::string_view SwitchControlMSG = "SwitchControlMSG";  // bool: whether it moves by itself
    static constexpr std::string_view SetWorldPosMsgID = "SetWorldPosMsgID";  // Vec3: look at it at once
    static constexpr std::string_view TranslateMsgID = "TranslateMsgID";      // Vec3: along the world's axes
    static constexpr std::string_view ToggleCameraControlMsgID = "ToggleCameraControlMsgID";  // bool: hear gestures

    // Where the camera must stand, as high and turned as it is, to look at that point of the ground.
    static Engine::Vec3 CameraPos(Engine::Vec3 _refPos, const Engine::SceneObject* _cameraTrans);

    static float easeOutCirc(float start, float end, float value);

    // Along the line of sight. A step that would leave the tolerated heights is refused.
    void zoom(float distance);
    Engine::Routine zoomEnumerator(float delaytime, float targetHeight);
    Engine::Vec3 GetClampToBoundaries(Engine::Vec3 newPosition) const;
    // With the ground.
    Engine::Vec3 getIntersectionPoint(const Engine::Ray& ray) const;

    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDeactivate() override;

    // At the lowest and at the highest of the normal heights.
    float NearDragSpeed = 1, FarDragSpeed = 1;
    float NearSwipeSpeed = 1, FarSwipeSpeed = 1;

private:
    // Of the camera's own position: least x, greatest x, least z, greatest z.
    using Limits = Engine::Vec4;

    void bindEvent();
    void unbindEvent();
    void bindMessage();
    void unbindMessage();
    template <class Visit>
    void ForEachGesture(Visit visit);
    template <class Visit>
    void ForEachMessage(Visit visit);

    void OnSwipeEnd(Engine::Gesture& gesture);
    void OnPinchStart(Engine::Gesture&) { isZoom = true; }
    void OnPinch(Engine::Gesture& gesture);
    void OnPinchEnd(Engine::Gesture&) { isZoom = false; }
    void OnTouchDown(Engine::Gesture& gesture);

    void followTargetMsg(const Orv::IMessage& message);
    void cancelTarget(const Orv::IMessage&) { targetFollow = nullptr; }
    void focusTarget(const Orv::IMessage& message);
    void focusWorldPosWithHeightMSG(const Orv::IMessage& message);
    void onSwitchControlMSG(const Orv::IMessage& message);
    void setWorldPos(const Orv::IMessage& message);
    void translateCamera(const Orv::IMessage& message);
    void ToggleCameraControl(const Orv::IMessage& message);

    void Follow();
    void CreepBack();
    void Coast();
    void GlideTo(Engine::Vec3 goal);
    void Pan(Engine::Vec2 fingerMovement);
    void MoveForward(float distance);
    float Height() const;
    // From 0 at the lowest of the normal heights to 1 at the highest, by the curve.
    float Farness() const;
    void checkLimit();
    void checkSpeed();

    float camZoomMin = 4, camZoomMax = 12;
    // How far beyond those a pinch may go before the camera creeps back.
    float ZoomOverRange = 10;
    float zoomBackSpeed = 1;
    float zoomSpeed = 1;
    // Seconds of a glide for each world unit.
    float FocusSpeed = 0.45f;
    float followingSpeed = 5;
    // The larger, the longer a fling lasts.
    float SwTime = 1;
    bool enableBound = false;
    Limits cameraPosLimitMin, cameraPosLimitMax;
    Engine::Curve cameraPosLimitCurve;

    Limits cameraPosLimit;
    float dragSpeed = 1, swipeSpeed = 1;
    bool isZoom = false;
    bool controlEnable = true;
    Engine::Ref<Engine::SceneObject> targetFollow;
    Engine::Tween focusTween;
    // A fling's velocity in pixels, and its clock, which ends it at 1.
    Engine::Vec2 swipeDelta;
    float swipeTime = 0;
    Engine::Vec3 targetPositionClamped;
    Engine::Plane refPlane{.normal = Engine::kUp};
};
