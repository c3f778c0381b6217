/*
 * Moves the map camera by gestures, by bus messages and by the work of each frame. A drag or pinch
 * moves it at once, while a swipe's end or a follow message stores state that OnFrame then works
 * through. The object's height feeds back through Farness into the drag speed, the fling's clock
 * and the allowed rectangle. So checkLimit must run between a change of height and a clamp, and
 * checkSpeed before a drag.
 */
#include "interaction/cameras/world_camera.hpp"

#include "core/message_system.hpp"
#include "engine/base/log.hpp"
#include "engine/input/gestures.hpp"
#include "engine/io/fields.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"
#include "interaction/cameras/gesture_wiring.hpp"
#include "ui/ui_system.hpp"

using Engine::Gesture;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Time::kFixedStep;
using Orv::IMessage;

namespace {

// The speeds are tuned for a screen this wide.
constexpr float kReferenceWidth = 1440;
constexpr float kSlowestFlingSquared = 1e-10f;
// Where the clock of a fling's ease runs out.
constexpr float kEaseEnd = 2;

// Steps back from the ground point along the line of sight; looking down, forward.y is negative
// and so is the factor. For the point (10, 0, 20), forward (0, -0.8, 0.6) and height 40 the factor
// is -50 and the result (10, 40, -10). The point's own height is dropped.
Vec3 StandToLookAt(Vec3 point, Vec3 forward, float height) {
    const Vec3 ground(point.x, 0, point.z);
    return forward.y == 0 ? ground : ground + forward * (height / forward.y);
}

}  // namespace

Vec3 WorldCamera::CameraPos(Vec3 _refPos, const SceneObject* _cameraTrans) {
    if (!_cameraTrans) return {_refPos.x, 0, _refPos.z};
    return StandToLookAt(_refPos, _cameraTrans->Forward(), _cameraTrans->Position().y);
}

// A quarter circle, fast at first: value 0 gives start and 1 gives end. From 8 to 0 at 0.4 the
// root is 0.8 and the result 1.6.
float WorldCamera::easeOutCirc(float start, float end, float value) {
    return start + (end - start) * std::sqrt(1 - (value - 1) * (value - 1));
}

void WorldCamera::Describe(Engine::Fields& fields) {
    fields.Add("camZoomMin", camZoomMin);
    fields.Add("camZoomMax", camZoomMax);
    fields.Add("ZoomOverRange", ZoomOverRange);
    fields.Add("zoomBackSpeed", zoomBackSpeed);
    fields.Add("zoomSpeed", zoomSpeed);
    fields.Add("FocusSpeed", FocusSpeed);
    fields.Add("followingSpeed", followingSpeed);
    fields.Add("NearDragSpeed", NearDragSpeed);
    fields.Add("FarDragSpeed", FarDragSpeed);
    fields.Add("NearSwipeSpeed", NearSwipeSpeed);
    fields.Add("FarSwipeSpeed", FarSwipeSpeed);
    fields.Add("SwTime", SwTime);
    fields.Add("enableBound", enableBound);
    fields.Add("cameraPosLimitMin", cameraPosLimitMin);
    fields.Add("cameraPosLimitMax", cameraPosLimitMax);
    fields.Add("cameraPosLimitCurve", cameraPosLimitCurve);
}

void WorldCamera::OnActivate() {
    bindEvent();
    bindMessage();
}

void WorldCamera::OnStart() {
    targetPositionClamped = Object().Position();
    checkLimit();
}

// CreepBack comes before Coast because it refreshes the limits that Coast clamps to. With control
// off these three wait, but pinches and messages still move the camera.
void WorldCamera::OnFrame() {
    if (!controlEnable) return;
    Follow();
    if (!isZoom) CreepBack();
    Coast();
}

void WorldCamera::OnDeactivate() {
    unbindEvent();
    unbindMessage();
}

// One list serves binding and unbinding, so the two can't drift apart. Both pinch directions share
// a start handler, whose isZoom keeps CreepBack from working against the fingers.
template <class Visit>
void WorldCamera::ForEachGesture(Visit visit) {
    using Listener = Engine::GestureRecognizer::Signal::Listener;
    Engine::GestureRecognizer& gestures = Engine::Gestures();
    visit(gestures.swipeEnd, Listener{this, &WorldCamera::OnSwipeEnd});
    visit(gestures.pinchIn, Listener{this, &WorldCamera::OnPinchStart});
    visit(gestures.pinchOut, Listener{this, &WorldCamera::OnPinchStart});
    visit(gestures.pinch, Listener{this, &WorldCamera::OnPinch});
    visit(gestures.pinchEnd, Listener{this, &WorldCamera::OnPinchEnd});
    visit(gestures.touchHeld, Listener{this, &WorldCamera::OnTouchDown});
}

template <class Visit>
void WorldCamera::ForEachMessage(Visit visit) {
    visit(FollowWorldObjectMsgID, &WorldCamera::followTargetMsg);
    visit(FollowCancelMsgID, &WorldCamera::cancelTarget);
    visit(FocusWorldPosMsgID, &WorldCamera::focusTarget);
    visit(FocusWorldPosWithHeightMsgID, &WorldCamera::focusWorldPosWithHeightMSG);
    visit(SwitchControlMSG, &WorldCamera::onSwitchControlMSG);
    visit(SetWorldPosMsgID, &WorldCamera::setWorldPos);
    visit(TranslateMsgID, &WorldCamera::translateCamera);
    visit(ToggleCameraControlMsgID, &WorldCamera::ToggleCameraControl);
}

void WorldCamera::bindEvent() {
    // Hearing a gesture twice would move the camera twice as far.
    unbindEvent();
    ForEachGesture(GestureWiring::Listen);
}

void WorldCamera::unbindEvent() {
    ForEachGesture(GestureWiring::StopListening);
}

void WorldCamera::bindMessage() {
    ForEachMessage([this](auto type, auto handler) { Orv::MessageSystem::AddListener(type, {this, handler}, false); });
}

void WorldCamera::unbindMessage() {
    ForEachMessage(
        [this](auto type, auto handler) { Orv::MessageSystem::RemoveListener(type, {this, handler}, false); });
}

void WorldCamera::OnSwipeEnd(Gesture& gesture) {
    swipeTime = 0;
    swipeDelta = gesture.delta;
    checkSpeed();
}

void WorldCamera::OnPinch(Gesture& gesture) {
    if (gesture.overUi || Orv::UiSystem::IsFreeze()) return;
    zoom(gesture.pinchDelta * kFixedStep * zoomSpeed);
}

void WorldCamera::OnTouchDown(Gesture& gesture) {
    if (gesture.overUi || gesture.touchCount > 1 || !controlEnable) return;
    checkSpeed();
    // The glide has to end before the pan, or it would go on setting the position against the
    // finger.
    focusTween.CompleteAndKill();
    targetFollow = nullptr;
    Pan(gesture.delta * dragSpeed);
}

void WorldCamera::followTargetMsg(const IMessage& message) {
    if (const auto* target = message.Payload<Engine::Ref<SceneObject>>()) targetFollow = *target;
}

void WorldCamera::focusTarget(const IMessage& message) {
    if (const auto* point = std::any_cast<Vec3>(&message.Data())) {
        GlideTo(CameraPos(*point, &Object()));
    } else {
        Engine::Log::Error("error from {0} : {1}", "WorldCamera", "the payload is not a position");
    }
}

void WorldCamera::focusWorldPosWithHeightMSG(const IMessage& message) {
    const auto* focus = message.Payload<FoucsProxyData>();
    if (!focus) return;
    Vec3 goal = StandToLookAt(focus->pos, Object().Forward(), focus->smoothHeight);
    goal.y = focus->smoothHeight;
    GlideTo(goal);
    focusTween.Unscaled();
}

void WorldCamera::onSwitchControlMSG(const IMessage& message) {
    if (const bool* on = message.Payload<bool>()) controlEnable = *on;
}

void WorldCamera::setWorldPos(const IMessage& message) {
    if (const auto* point = message.Payload<Vec3>()) Object().SetPosition(CameraPos(*point, &Object()));
}

void WorldCamera::translateCamera(const IMessage& message) {
    if (const auto* shift = message.Payload<Vec3>()) {
        Object().SetPosition(GetClampToBoundaries(Object().Position() + *shift));
    }
}

// Bus messages stay bound, so a later one can turn the gestures on again.
void WorldCamera::ToggleCameraControl(const IMessage& message) {
    if (const bool* on = message.Payload<bool>()) *on ? bindEvent() : unbindEvent();
}

void WorldCamera::Follow() {
    if (!targetFollow) return;
    const Vec3 goal = CameraPos(targetFollow->Position(), &Object());
    Object().SetPosition(Engine::Lerp(Object().Position(), goal, followingSpeed * kFixedStep));
}

void WorldCamera::CreepBack() {
    if (Height() < camZoomMin) MoveForward(-zoomBackSpeed * kFixedStep);
    if (Height() > camZoomMax) MoveForward(zoomBackSpeed * kFixedStep);
    checkLimit();
}

// Each frame eases what is left of the fling, not its first speed: at clock 0.4 a fifth of the
// current delta stays, at 1 nothing. swipeSpeed drives only the clock, so a larger one ends the
// fling sooner.
void WorldCamera::Coast() {
    if (glm::dot(swipeDelta, swipeDelta) < kSlowestFlingSquared) return;
    Pan(swipeDelta);
    // From 2 on the ease would keep the fling going for ever, and past 2 it has no value.
    if (swipeTime < kEaseEnd) {
        swipeDelta = {easeOutCirc(swipeDelta.x, 0, swipeTime), easeOutCirc(swipeDelta.y, 0, swipeTime)};
    } else {
        swipeDelta = {};
    }
    swipeTime += swipeSpeed * kFixedStep / SwTime;
}

// Kills the running glide first, as two tweens would both set the position. The time grows with
// the distance: 20 units at a FocusSpeed of 0.45 take 9 seconds.
void WorldCamera::GlideTo(Vec3 goal) {
    focusTween.Kill();
    focusTween = Engine::Tweens::Position(Object(), goal, glm::distance(goal, Object().Position()) * FocusSpeed);
}

void WorldCamera::Pan(Vec2 fingerMovement) {
    targetPositionClamped = Object().Position() - Vec3(fingerMovement.x, 0, fingerMovement.y) * kFixedStep;
    Object().SetPosition(GetClampToBoundaries(targetPositionClamped));
}

void WorldCamera::MoveForward(float distance) {
    Object().SetPosition(Object().Position() + Object().Forward() * distance);
}

// A step too far is dropped whole, not shortened. With camZoomMax 12 and ZoomOverRange 10 the
// ceiling is 22: from 20, with forward.y -0.8, a distance of -5 would reach 24, so the camera
// stays.
void WorldCamera::zoom(float distance) {
    const float height = Height() + Object().Forward().y * distance;
    if (height >= camZoomMin - ZoomOverRange && height <= camZoomMax + ZoomOverRange) MoveForward(distance);
    checkLimit();
}

Engine::Routine WorldCamera::zoomEnumerator(float delaytime, float targetHeight) {
    constexpr float kNearEnough = 0.1f, kStepSeconds = 0.001f;
    co_await Engine::Seconds(delaytime);
    while (std::abs(Height() - targetHeight) > kNearEnough) {
        zoom((Height() - targetHeight) / 3);
        co_await Engine::Seconds(kStepSeconds);
    }
}

float WorldCamera::Height() const {
    return Object().Position().y;
}

// A height of 6 between 4 and 12 enters the curve at 0.25; heights beyond the range enter below 0
// or above 1. An empty range counts as 0, which avoids a division by zero.
float WorldCamera::Farness() const {
    const float range = camZoomMax - camZoomMin;
    return cameraPosLimitCurve.Evaluate(range == 0 ? 0 : (Height() - camZoomMin) / range);
}

void WorldCamera::checkLimit() {
    cameraPosLimit = Engine::Lerp(cameraPosLimitMin, cameraPosLimitMax, Farness());
}

// Makes a drag across the same part of the screen count alike at each width: 100 pixels on a width
// of 720 are doubled, to equal 200 on 1440.
void WorldCamera::checkSpeed() {
    const float forScreen = kReferenceWidth / static_cast<float>(Engine::Screen::Width());
    swipeSpeed = Engine::Lerp(NearSwipeSpeed, FarSwipeSpeed, Farness()) * forScreen;
    dragSpeed = Engine::Lerp(NearDragSpeed, FarDragSpeed, Farness()) * forScreen;
}

Vec3 WorldCamera::GetClampToBoundaries(Vec3 newPosition) const {
    if (!enableBound) return newPosition;
    return {Engine::Clamp(newPosition.x, cameraPosLimit[0], cameraPosLimit[1]), newPosition.y,
            Engine::Clamp(newPosition.z, cameraPosLimit[2], cameraPosLimit[3])};
}

// A ray that misses is cast again the other way and the distance negated. From height 10 straight
// up, the reversed ray hits at 10, and At(-10) lies on the ground.
Vec3 WorldCamera::getIntersectionPoint(const Engine::Ray& ray) const {
    if (const std::optional<float> distance = refPlane.Raycast(ray)) return ray.At(*distance);
    Engine::Log::Warning(
        "Failed to compute intersection between camera ray and reference plane. Make sure the camera Axes are set up "
        "correctly.");
    // Behind the ray's start, or at it when the ray is level.
    return ray.At(-refPlane.Raycast({ray.origin, -ray.direction}).value_or(0));
}
