/*
 * Moves, zooms and flings a camera over a horizontal ground plane. Gesture handlers mostly record
 * state, such as a target position, finger distances and flags, and the frame steps act on it.
 * OnFrame refreshes the limits and applies a pinch, then follows a target, glides to a focus point
 * or springs the zoom back, in that order of precedence. OnLateFrame then moves the camera toward
 * the drag target, samples its speed, adds the fling and clamps the result. The end of a swipe
 * turns the samples into a fling velocity, which OnFixedStep wears down.
 */
#include "interaction/cameras/touch_strategy_camera.hpp"

#include <cmath>
#include <numbers>
#include "interaction/cameras/gesture_wiring.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/layer_config.hpp"
#include "engine/base/log.hpp"
#include "engine/input/gestures.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"
#include "interaction/cameras/camera_utility.hpp"
#include "interaction/cameras/world_camera.hpp"

using Engine::Gesture;
using Engine::Vec2;
using Engine::Vec3;
using Orv::IMessage;

namespace {

// Squared so that it compares directly with a velocity's dot product, without a square root.
constexpr float kFastestFlingSquared =
    TouchStrategyCamera::autoScrollVelocityMax * TouchStrategyCamera::autoScrollVelocityMax;
// A sample this fast (per second) is a jump rather than a drag.
constexpr float kSuspiciousSample = 900;
constexpr float kZoomSeconds = 0.3f;
// Each step of a focus glide covers a share of what remains, so the camera may not land exactly on
// the goal; within this distance it counts as there.
constexpr float kGlideEnd = 0.01f;
// Damping grows to its full strength over this many seconds after a release.
constexpr float kDampRampRate = 2;

}  // namespace

void TouchStrategyCamera::Describe(Engine::Fields& fields) {
    fields.Add("camZoomMin", camZoomMin);
    fields.Add("camZoomMax", camZoomMax);
    fields.Add("camOverzoomMargin", camOverzoomMargin);
    fields.Add("boundaryMin", boundaryMin);
    fields.Add("boundaryMax", boundaryMax);
    fields.Add("camFollowFactor", camFollowFactor);
    fields.Add("autoScrollDamp", autoScrollDamp);
    fields.Add("groundLevelOffset", groundLevelOffset);
    fields.Add("followingSpeed", followingSpeed);
    fields.Add("ZoomBackSpringFactor", ZoomBackSpringFactor);
    fields.Add("EnablePinch", EnablePinch);
    fields.Add("EnableDrag", EnableDrag);
    fields.Add("enableClampBoundX", enableClampBoundX);
    fields.Add("enableClampBoundY", enableClampBoundY);
}

void TouchStrategyCamera::OnCreate() {
    cam = GetComponent<Engine::Camera>();
    if (!cam) Engine::Log::Warning("TouchStrategyCamera on {} has no camera", Object().Name());
    isSmoothingEnabled = true;
    refPlaneXZ = Engine::Plane::Through({0, groundLevelOffset, 0}, Engine::kUp);
    // Must precede ComputeCamBoundaries, which multiplies the orthographic size by this ratio.
    screenRatio = GetScreenRatio();
    ComputeCamBoundaries();
    if (camZoomMin > camZoomMax) {
        Engine::Log::Warning(
            "The defined max camera zoom ({}) is smaller than the defined min ({}). Automatically switching the "
            "values.",
            camZoomMax, camZoomMin);
        // Clamping a zoom needs the lower bound first.
        std::swap(camZoomMin, camZoomMax);
    }
}

void TouchStrategyCamera::OnStart() {
    ForEachMessage([this](auto type, auto handler) { Orv::MessageSystem::AddListener(type, {this, handler}, false); });
    listenGestures();
    isStarted = true;
}

void TouchStrategyCamera::OnDispose() {
    // Nothing is attached before OnStart, so there is nothing to remove.
    if (!isStarted) return;
    unlistenGestures();
    ForEachMessage(
        [this](auto type, auto handler) { Orv::MessageSystem::RemoveListener(type, {this, handler}, false); });
}

template <class Visit>
void TouchStrategyCamera::ForEachGesture(Visit visit) {
    using Listener = Engine::GestureRecognizer::Signal::Listener;
    using Self = TouchStrategyCamera;
    Engine::GestureRecognizer& gestures = Engine::Gestures();
    visit(gestures.swipeStart, Listener{this, &Self::InputControllerOnSwipeStart});
    visit(gestures.swipe, Listener{this, &Self::InputControllerOnSwipeUpdate});
    visit(gestures.swipeEnd, Listener{this, &Self::InputControllerOnSwipeStop});
    visit(gestures.touchHeld, Listener{this, &Self::InputControllerOnFingerDown});
    visit(gestures.touchUp, Listener{this, &Self::InputControllerOnFingerUp});
    visit(gestures.dragStart, Listener{this, &Self::InputControllerOnDragStart});
    visit(gestures.drag, Listener{this, &Self::InputControllerOnDragUpdate});
    visit(gestures.dragEnd, Listener{this, &Self::InputControllerOnDragStop});
    // EnablePinch is read at the moment of the call, so changing it later has no effect on pinch
    // handlers until gestures are listened to again.
    if (EnablePinch) {
        visit(gestures.pinch, Listener{this, &Self::InputControllerOnPinchStart});
        visit(gestures.pinchEnd, Listener{this, &Self::InputControllerOnPinchStop});
    }
}

template <class Visit>
void TouchStrategyCamera::ForEachMessage(Visit visit) {
    visit(FollowWorldObjectMsgID, &TouchStrategyCamera::followTargetMsg);
    visit(FollowCancelMsgID, &TouchStrategyCamera::cancelTarget);
    visit(FocusWorldObjectMsgID, &TouchStrategyCamera::focusTarget);
}

void TouchStrategyCamera::listenGestures() {
    // Heard twice, a drag would move the camera twice as far.
    unlistenGestures();
    ForEachGesture(GestureWiring::Listen);
}

void TouchStrategyCamera::unlistenGestures() {
    // Both pinch handlers go, whatever EnablePinch says now.
    const bool pinch = std::exchange(EnablePinch, true);
    ForEachGesture(GestureWiring::StopListening);
    EnablePinch = pinch;
}

void TouchStrategyCamera::followTargetMsg(const IMessage& message) {
    // A payload of another type leaves the present target in place. While a target is set, OnFrame
    // follows it in preference to a focus point.
    if (const auto* target = message.Payload<Engine::Ref<Engine::SceneObject>>()) targetFollow = *target;
}

void TouchStrategyCamera::focusTarget(const IMessage& message) {
    // The pointer form of any_cast yields null for any other type instead of throwing; the failure
    // branch also ends a focus glide already under way.
    if (const auto* point = std::any_cast<Vec3>(&message.Data())) {
        focusPostion = *point;
        isFocusTarget = true;
    } else {
        Engine::Log::Error("error from {0} : {1}", "TouchStrategyCamera", "the payload is not a position");
        isFocusTarget = false;
    }
}

void TouchStrategyCamera::resetTarget() {
    // The cancel travels as a message, which this camera itself listens for with cancelTarget.
    Orv::MessageSystem::SendMessage(FollowCancelMsgID);
}

void TouchStrategyCamera::Post() {
    Orv::MessageSystem::SendMessage(Orv::MessageSender(this), Orv::MessagesConfig::CameraMoving);
}

// Zoom.

float TouchStrategyCamera::CamZoom() const {
    if (!cam) return 0;
    if (cam->IsOrthographic()) return cam->OrthographicSize();
    // For a perspective camera, zoom means the distance to the ground along the centre of the
    // view.
    return glm::distance(Object().Position(), GetIntersectionPoint(cam->ViewportRay({0.5f, 0.5f})));
}

void TouchStrategyCamera::SetCamZoom(float value) {
    if (!cam) return;
    if (cam->IsOrthographic()) {
        cam->SetOrthographicSize(value);
    } else {
        const Vec3 centre = GetIntersectionPoint(cam->ViewportRay({0.5f, 0.5f}));
        // Backing off from the ground point at the centre of the view keeps that point centred
        // while the distance changes.
        Object().SetPosition(centre - Object().Forward() * value);
    }
    // An orthographic camera shows more ground as its size grows, so the positions it may take
    // shrink with it.
    ComputeCamBoundaries();
}

float TouchStrategyCamera::DoEditorCameraZoom(float amount) {
    const float old = CamZoom();
    const float zoom = Engine::Clamp(old - amount, camZoomMin, camZoomMax);
    SetCamZoom(zoom);
    // Returns the part of the amount that was applied. From 10 with a minimum of 8, an amount of 4
    // gives zoom 8 and returns 2.
    return old - zoom;
}

Engine::Routine TouchStrategyCamera::ZoomToTargetValue(float target) {
    const float start = CamZoom();
    if (Engine::Approximately(target, start)) co_return;
    const double startTime = Engine::Time::Now();
    for (double elapsed = 0; elapsed < kZoomSeconds; elapsed = Engine::Time::Now() - startTime) {
        // The phase runs from -pi/2 to pi/2, so the blend rises from 0 to 1, slowly at both ends.
        // Halfway, at 0.15 s, it is 0.5; at 0.075 s it is about 0.15, which puts a zoom from 10 to
        // 20 near 11.5.
        const double phase = std::numbers::pi * elapsed / kZoomSeconds - std::numbers::pi / 2;
        SetCamZoom(std::lerp(start, target, float(0.5 + 0.5 * std::sin(phase))));
        co_await Engine::NextFrame();
    }
    // The loop ends once the time is up, usually without having drawn the last value, so the
    // target is set exactly here.
    SetCamZoom(target);
}

// Ground.

float TouchStrategyCamera::GetScreenRatio() {
    const Engine::IVec2 size = Engine::Screen::Size();
    // A height of 0 would divide by zero; the ratio is then taken as square.
    return size.y > 0 ? float(size.x) / float(size.y) : 1;
}

Vec3 TouchStrategyCamera::GetIntersectionPoint(const Engine::Ray& ray) const {
    if (const std::optional<float> distance = refPlaneXZ.Raycast(ray)) return ray.At(*distance);
    Engine::Log::Warning(
        "Failed to compute intersection between camera ray and reference plane. Make sure the camera Axes are set up "
        "correctly.");
    // Behind the ray's start, or at it when the ray is level.
    return ray.At(-refPlaneXZ.Raycast({ray.origin, -ray.direction}).value_or(0));
}

Vec3 TouchStrategyCamera::GetIntersectionPointUnsafe(const Engine::Ray& ray) const {
    const Vec3 n = refPlaneXZ.normal;
    return ray.origin + ray.direction * (glm::dot(n, -ray.origin) / glm::dot(n, ray.direction));
}

// Dereferences cam, so callers must have checked it. The swipe and pinch handlers do, and
// UpdateZoom relies on isPinching, which is raised after that check.
Vec3 TouchStrategyCamera::GroundUnder(Vec2 screenPoint) const {
    return GetIntersectionPoint(CameraUtility::StretchScreenPointToRay(*cam, Vec3(screenPoint, 0)));
}

Vec3 TouchStrategyCamera::GetDragVector(Vec2 from, Vec2 to) const {
    return GroundUnder(to) - GroundUnder(from);
}

Vec3 TouchStrategyCamera::CameraPos(Vec3 _refPos) const {
    return WorldCamera::CameraPos(_refPos, &Object());
}

// Limits.

void TouchStrategyCamera::UpdateLimitZone(Vec2 min, Vec2 max) {
    boundaryMin = min;
    boundaryMax = max;
    // The limits are recomputed on the next OnFrame, ahead of the pinch zoom that clamps to them.
    updateBoundaries = true;
}

void TouchStrategyCamera::ComputeCamBoundaries() {
    if (cam && cam->IsOrthographic()) {
        // The camera keeps the whole of what it shows inside the rectangle.
        const float size = cam->OrthographicSize();
        // The y of these limits stands for world z. With size 5, ratio 2 and a rectangle from -20
        // to 20 both ways, the camera may go from -10 to 10 in x and from -15 to 15 in z.
        camPosMin = {boundaryMin.x + size * screenRatio, boundaryMin.y + size};
        camPosMax = {boundaryMax.x - size * screenRatio, boundaryMax.y - size};
    } else {
        camPosMin = boundaryMin;
        camPosMax = boundaryMax;
    }
    // A view wider than the rectangle turns the bounds round; the camera is then held at the
    // middle. With the same view and a rectangle from -4 to 4, the bounds 6 and -6 both become 0.
    if (camPosMin.x > camPosMax.x) camPosMin.x = camPosMax.x = (camPosMin.x + camPosMax.x) / 2;
    if (camPosMax.y < camPosMin.y) camPosMin.y = camPosMax.y = (camPosMin.y + camPosMax.y) / 2;
}

Vec3 TouchStrategyCamera::GetClampToBoundaries(Vec3 position) const {
    if (enableClampBoundX) position.x = Engine::Clamp(position.x, camPosMin.x, camPosMax.x);
    if (enableClampBoundY) position.z = Engine::Clamp(position.z, camPosMin.y, camPosMax.y);
    return position;
}

void TouchStrategyCamera::SetClampToBoundaries() {
    Object().SetPosition(GetClampToBoundaries(Object().Position()));
}

bool TouchStrategyCamera::GetIsBoundaryPosition(Vec3 p) const {
    // The comparisons include equality, so a position clamped to an edge counts as on the
    // boundary. The enableClampBound switches play no part here.
    return p.x >= camPosMax.x || p.x <= camPosMin.x || p.z <= camPosMin.y || p.z >= camPosMax.y;
}

// Gestures.

bool TouchStrategyCamera::IsIgnored(const Gesture& gesture) {
    const bool onOther = gesture.picked && gesture.picked->Layer() != Orv::LayerConfig::Terrain();
    return gesture.overUi || onOther || lockMove;
}

void TouchStrategyCamera::InputControllerOnSwipeStart(Gesture& gesture) {
    if (targetFollow) {
        // While following, a swipe that begins on a UI object or on anything picked leaves the
        // following alone; one on empty space cancels it and goes on as a drag.
        if (gesture.uiObject || gesture.picked) return;
        resetTarget();
    }
    if (IsIgnored(gesture) || !cam) return;
    // A new touch stops a fling still running.
    cameraScrollVelocity = Vec3(0);
    dragStartCamPos = Object().Position();
    isDragging = true;
    dragCameraMoveVector.clear();
    // Without this, the next late frame would pull the camera toward the target left by an earlier
    // gesture.
    targetPositionClamped = Object().Position();
}

void TouchStrategyCamera::InputControllerOnSwipeUpdate(Gesture& gesture) {
    if (IsIgnored(gesture) || !cam) return;
    // Moving a finger takes over from both a focus glide and a followed target, which would
    // otherwise keep setting the position in OnFrame.
    isFocusTarget = false;
    targetFollow = nullptr;
    // Both points are projected through the same camera pose, so the camera's own horizontal
    // movement cancels out. The whole drag is applied to the position at its start: if the ground
    // point went 3 units along x, the goal is 3 units back from there, and small errors do not add
    // up.
    const Vec3 drag = GetDragVector(gesture.startPosition, gesture.position + gesture.delta);
    targetPositionClamped = GetClampToBoundaries(dragStartCamPos - drag);
}

void TouchStrategyCamera::InputControllerOnSwipeStop(Gesture&) {
    // Without samples the mean is zero, so such a release starts no fling.
    Vec3 velocity = GetVelocityFromMoveHistory();
    if (glm::dot(velocity, velocity) >= kFastestFlingSquared)
        velocity = glm::normalize(velocity) * autoScrollVelocityMax;
    cameraScrollVelocity = velocity;
    // The damping ramp in OnFixedStep counts from this moment.
    timeRealDragStop = float(Engine::Time::Unscaled());
    isDragging = false;
    dragCameraMoveVector.clear();
}

void TouchStrategyCamera::InputControllerOnDragStart(Gesture& gesture) {
    if (EnableDrag) InputControllerOnSwipeStart(gesture);
}

void TouchStrategyCamera::InputControllerOnDragUpdate(Gesture& gesture) {
    if (EnableDrag) InputControllerOnSwipeUpdate(gesture);
}

void TouchStrategyCamera::InputControllerOnDragStop(Gesture& gesture) {
    if (EnableDrag) InputControllerOnSwipeStop(gesture);
}

void TouchStrategyCamera::InputControllerOnPinchStart(Gesture& gesture) {
    if (IsIgnored(gesture) || !cam) return;
    // The pinch signal is connected to this handler, so it serves the beginning and the updates
    // alike. The first call records the reference values; later ones just store the newest centre
    // and distance for UpdateZoom.
    if (isPinching) {
        pinchCenterCurrent = gesture.position;
        pinchDistanceCurrent = gesture.fingerDistance;
        return;
    }
    pinchStartCamZoomSize = CamZoom();
    pinchStartIntersectionCenter = GroundUnder(gesture.position);
    pinchCenterCurrent = pinchCenterCurrentLerp = gesture.position;
    pinchDistanceStart = pinchDistanceCurrent = pinchDistanceCurrentLerp = gesture.fingerDistance;
    targetPositionClamped = Object().Position();
    isPinching = true;
}

void TouchStrategyCamera::InputControllerOnPinchStop(Gesture&) {
    isPinching = false;
    // Samples gathered during the pinch must not feed the fling of a later swipe.
    dragCameraMoveVector.clear();
}

Vec3 TouchStrategyCamera::GetVelocityFromMoveHistory() const {
    Vec3 mean(0);
    for (const Vec3& sample : dragCameraMoveVector) mean += sample;
    if (!dragCameraMoveVector.empty()) mean /= float(dragCameraMoveVector.size());
    // Ground velocity is packed with world z in the second component, which is how UpdatePosition
    // unpacks it.
    return {mean.x, mean.z, 0};
}

// Frames.

void TouchStrategyCamera::UpdateZoom() {
    if (!isPinching) return;
    const float dt = Engine::Time::Delta();
    if (isSmoothingEnabled) {
        // Held to 1 at most, so a long frame reaches the fingers' values without overshooting
        // them.
        const float t = Engine::Clamp01(dt * camFollowFactor);
        pinchDistanceCurrentLerp = std::lerp(pinchDistanceCurrentLerp, pinchDistanceCurrent, t);
        pinchCenterCurrentLerp = Engine::LerpUnclamped(pinchCenterCurrentLerp, pinchCenterCurrent, t);
    } else {
        pinchDistanceCurrentLerp = pinchDistanceCurrent;
        pinchCenterCurrentLerp = pinchCenterCurrent;
    }
    // Spreading the fingers brings the ground closer.
    const float zoom = pinchStartCamZoomSize * pinchDistanceStart / std::max(pinchDistanceCurrentLerp, 0.0001f);
    // The zoom has to change before the ground is measured below, because the shift depends on the
    // new view. The margin lets a pinch pass the range for as long as it lasts.
    SetCamZoom(Engine::Clamp(zoom, camZoomMin - camOverzoomMargin, camZoomMax + camOverzoomMargin));

    // The ground point under the fingers when they came down stays under them.
    const Vec3 shift = GroundUnder(pinchCenterCurrentLerp) - pinchStartIntersectionCenter;
    // Storing the result as the drag target as well keeps UpdatePosition from pulling the camera
    // elsewhere in the same frame.
    targetPositionClamped = GetClampToBoundaries(Object().Position() - shift);
    Object().SetPosition(targetPositionClamped);
}

void TouchStrategyCamera::SpringBack() {
    // Only whole units beyond the range count, and the zoom lands on a whole unit.
    const float zoom = CamZoom();
    const float whole = std::trunc(zoom);
    float beyond = 0;
    if (camZoomMax < whole) {
        beyond = zoom - camZoomMax;
    } else if (camZoomMin > whole) {
        beyond = zoom - camZoomMin;
    } else {
        return;
    }
    if (std::trunc(beyond * 100) == 0) return;
    // Above the range, with a maximum of 10, a zoom of 12.5 and a factor of 0.1, the step is 0.25,
    // and 12.25 is cut to 12.
    float step = beyond * Engine::Clamp01(ZoomBackSpringFactor * Engine::Time::Delta());
    if (std::abs(step) > std::abs(beyond)) step = beyond;
    SetCamZoom(std::trunc(zoom - step));
}

void TouchStrategyCamera::OnFrame() {
    if (updateBoundaries) {
        ComputeCamBoundaries();
        updateBoundaries = false;
    }
    UpdateZoom();
    const float dt = Engine::Time::Delta();
    if (targetFollow) {
        const Vec3 goal = CameraPos(targetFollow->Position());
        Object().SetPosition(Engine::Lerp(Object().Position(), goal, followingSpeed * dt));
        return;
    }
    if (isFocusTarget) {
        const Vec3 goal = CameraPos(focusPostion);
        if (glm::distance(Object().Position(), goal) < kGlideEnd) {
            isFocusTarget = false;
        } else {
            Object().SetPosition(Engine::Lerp(Object().Position(), goal, followingSpeed * dt));
        }
        return;
    }
    // The zoom does not spring back against fingers that are still on the screen.
    if (isPinching || isDragging) return;
    SpringBack();
}

void TouchStrategyCamera::OnLateFrame() {
    UpdatePosition();
}

void TouchStrategyCamera::UpdatePosition() {
    const float dt = Engine::Time::Delta();
    if (isDragging || isPinching) {
        const Vec3 old = Object().Position();
        // With smoothing the camera covers a share of the remaining way each frame; without it, it
        // jumps straight to the target.
        Object().SetPosition(isSmoothingEnabled ? Engine::Lerp(old, targetPositionClamped, dt * camFollowFactor)
                                                : targetPositionClamped);
        // A frame without time, as while paused, says nothing of speed.
        if (dt > 0) {
            // Old minus new, so the sample points against the camera's movement; the minus sign on
            // the fling step below turns it round again.
            const Vec3 sample = (old - Object().Position()) / dt;
            if (sample.x >= kSuspiciousSample) {
                Engine::Log::Warning("({}, {}, {})", sample.x, sample.y, sample.z);
            }
            dragCameraMoveVector.push_back(sample);
            // Dropping the oldest sample keeps the window short, so a fling reflects the speed
            // just before release rather than that of the whole drag.
            if (int(dragCameraMoveVector.size()) > momentumSamplesCount) {
                dragCameraMoveVector.erase(dragCameraMoveVector.begin());
            }
        }
        Post();
    }

    const Vec2 step = -Vec2(cameraScrollVelocity) * dt;
    const Vec3 position = Object().Position();
    // Runs in each late frame, even without a fling, so positions set in OnFrame by following or
    // focusing are clamped here too.
    const Vec3 moved = GetClampToBoundaries({position.x + step.x, position.y, position.z + step.y});
    // A camera at rest sends no message from here.
    if (moved != position) Post();
    Object().SetPosition(moved);
}

void TouchStrategyCamera::OnFixedStep() {
    screenRatio = GetScreenRatio();
    // Normalizing a zero velocity below would give NaN.
    if (cameraScrollVelocity == Vec3(0)) return;
    // Damping reaches full strength half a second after release: at 0.25 s the ramp is 0.25 * 2 =
    // 0.5.
    const float ramp = Engine::Clamp01((float(Engine::Time::Unscaled()) - timeRealDragStop) * kDampRampRate);
    const Vec3 slowing = glm::normalize(cameraScrollVelocity) * ramp * autoScrollDamp * Engine::Time::kFixedStep;
    // Subtracting more than what is left would send the camera backwards, so the fling ends here
    // instead.
    if (glm::dot(slowing, slowing) >= glm::dot(cameraScrollVelocity, cameraScrollVelocity)) {
        cameraScrollVelocity = Vec3(0);
    } else {
        cameraScrollVelocity -= slowing;
    }
}
