#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/routine.hpp"

namespace Engine {
class Camera;
struct Gesture;
}  // namespace Engine
namespace Orv {
class IMessage;
}

// A map camera that keeps the ground under the finger: a drag moves the ground point under it along with it, a released
// drag coasts on and slows down, and a pinch zooms about the point between the fingers by the ratio of their distances.
// The zoom is the size of an orthographic camera, or a perspective camera's distance to the ground at the screen's
// centre. After a pinch the zoom springs back into its range by whole units.
class TouchStrategyCamera final : public Engine::Component {
public:
    static constexpr float autoScrollVelocityMax = 60;
    static constexpr int momentumSamplesCount = 5;

    static constexpr std::string_view FollowWorldObjectMsgID = "FollowWorldObjectMsgID";  // Ref<SceneObject>
    static constexpr std::string_view FollowCancelMsgID = "FollowCancelMsgID";            // none
    static constexpr std::string_view FocusWorldObjectMsgID = "FocusWorldObjectMsgID";    // Vec3: glide to look at it
    // Blocks drags and pinches.
    static inline bool lockMove = false;

    bool FollowingTarget() const { return targetFollow; }
    bool IsAutoScrolling() const { return cameraScrollVelocity != Engine::Vec3(0); }
    bool IsPinching() const { return isPinching; }
    bool IsDragging() const { return isDragging; }
    Engine::Camera* Cam() const { return cam; }
    float CamZoom() const;
    void SetCamZoom(float value);
    Engine::SceneObject& CachedTransform() const { return Object(); }
    Engine::SceneObject& CachedObject() const { return Object(); }
    float CamZoomMin() const { return camZoomMin; }
    float CamZoomMax() const { return camZoomMax; }
    float CamOverzoomMargin() const { return camOverzoomMargin; }
    float CamFollowFactor() const { return camFollowFactor; }
    float AutoScrollDamp() const { return autoScrollDamp; }
    Engine::Vec2 BoundaryMin() const { return boundaryMin; }
    Engine::Vec2 BoundaryMax() const { return boundaryMax; }
    const Engine::Plane& RefPlane() const { return refPlaneXZ; }
    const std::vector<Engine::Vec3>& DragCameraMoveVector() const { return dragCameraMoveVector; }
    bool IsSmoothingEnabled() const { return isSmoothingEnabled; }
    void SetSmoothingEnabled(bool enabled) { isSmoothingEnabled = enabled; }
    float ScreenRatio() const { return screenRatio; }
    Engine::Vec2 CamPosMin() const { return camPosMin; }
    Engine::Vec2 CamPosMax() const { return camPosMax; }

    // The ground rectangle (x, z) that the camera may look at; it takes effect in the next frame.
    void UpdateLimitZone(Engine::Vec2 min, Engine::Vec2 max);
    // Within the range, without the margin; the zoom's change.
    float DoEditorCameraZoom(float amount);
    void SetClampToBoundaries();
    void SetTargetPosition(Engine::Vec3 newPositionClamped) { targetPositionClamped = newPositionClamped; }
    Engine::Vec3 GetClampToBoundaries(Engine::Vec3 position) const;
    // On or beyond an edge of the allowed range.
    bool GetIsBoundaryPosition(Engine::Vec3 testPosition) const;
    static float GetScreenRatio();
    Engine::Vec3 GetIntersectionPoint(const Engine::Ray& ray) const;
    // Without any check: a ray along the ground gives no number.
    Engine::Vec3 GetIntersectionPointUnsafe(const Engine::Ray& ray) const;
    // Eases there in 0.3 s of game time.
    Engine::Routine ZoomToTargetValue(float target);
    // Where the camera stands, as high and turned as it is, to look at that point of the ground.
    Engine::Vec3 CameraPos(Engine::Vec3 _refPos) const;

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnFixedStep() override;
    void OnDispose() override;

    // Settings.
    float camZoomMin = 4;
    float camZoomMax = 12;
    float camOverzoomMargin = 1;
    Engine::Vec2 boundaryMin{-std::numeric_limits<float>::max()};
    Engine::Vec2 boundaryMax{std::numeric_limits<float>::max()};
    // Per second.
    float camFollowFactor = 15;
    float autoScrollDamp = 300;
    float groundLevelOffset = 0;
    float followingSpeed = 5;
    float ZoomBackSpringFactor = 100;
    bool EnablePinch = true;
    bool EnableDrag = false;
    bool enableClampBoundX = false;
    bool enableClampBoundY = false;

private:
    template <class Visit>
    void ForEachGesture(Visit visit);
    template <class Visit>
    void ForEachMessage(Visit visit);
    void listenGestures();
    void unlistenGestures();

    void followTargetMsg(const Orv::IMessage& message);
    void cancelTarget(const Orv::IMessage&) { targetFollow = nullptr; }
    void focusTarget(const Orv::IMessage& message);
    void resetTarget();

    // A finger over the interface, on something else than the ground, or a locked camera.
    static bool IsIgnored(const Engine::Gesture& gesture);
    void InputControllerOnSwipeStart(Engine::Gesture& gesture);
    void InputControllerOnSwipeUpdate(Engine::Gesture& gesture);
    void InputControllerOnSwipeStop(Engine::Gesture& gesture);
    void InputControllerOnFingerDown(Engine::Gesture&) { cameraScrollVelocity = Engine::Vec3(0); }
    void InputControllerOnFingerUp(Engine::Gesture&) {}
    void InputControllerOnDragStart(Engine::Gesture& gesture);
    void InputControllerOnDragUpdate(Engine::Gesture& gesture);
    void InputControllerOnDragStop(Engine::Gesture& gesture);
    void InputControllerOnPinchStart(Engine::Gesture& gesture);
    void InputControllerOnPinchStop(Engine::Gesture& gesture);

    // The ground under a point of the screen.
    Engine::Vec3 GroundUnder(Engine::Vec2 screenPoint) const;
    Engine::Vec3 GetDragVector(Engine::Vec2 from, Engine::Vec2 to) const;
    Engine::Vec3 GetVelocityFromMoveHistory() const;
    void ComputeCamBoundaries();
    void UpdateZoom();
    void SpringBack();
    void UpdatePosition();
    void Post();

    Engine::Camera* cam = nullptr;
    bool isSmoothingEnabled = true;
    bool isDragging = false, isPinching = false;
    bool isStarted = false;
    Engine::Ref<Engine::SceneObject> targetFollow;
    Engine::Vec3 focusPostion{0};
    bool isFocusTarget = false;
    Engine::Vec3 dragStartCamPos{0};
    Engine::Vec3 targetPositionClamped{0};
    Engine::Vec3 cameraScrollVelocity{0};
    float timeRealDragStop = 0;
    std::vector<Engine::Vec3> dragCameraMoveVector;
    float pinchStartCamZoomSize = 0;
    Engine::Vec3 pinchStartIntersectionCenter{0};
    Engine::Vec2 pinchCenterCurrent{0}, pinchCenterCurrentLerp{0};
    float pinchDistanceStart = 0, pinchDistanceCurrent = 0, pinchDistanceCurrentLerp = 0;
    Engine::Plane refPlaneXZ{.normal = Engine::kUp};
    float screenRatio = 1;
    Engine::Vec2 camPosMin{0}, camPosMax{0};
    bool updateBoundaries = false;
};
