/*
 * Drives two cameras from gesture signals. HomeCamera turns drags into panning or tilt and pinches
 * into movement along a fixed line, keeping its position inside limits blended from a zoom value;
 * position messages start glides that refresh both on arrival, and the frame step ends the intro
 * and eases the tilt back into range. EditHomeCamera keeps a target point, an unzoomed camera
 * place and a zoom length, from which PlaceCamera derives the position. Each camera attaches and
 * detaches its handlers through one gesture list, so the two stay matched.
 */
#include "interaction/cameras/home_camera.hpp"

#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "data/layer_config.hpp"
#include "engine/animation/animation_controller.hpp"
#include "engine/base/log.hpp"
#include "engine/input/gestures.hpp"
#include "engine/input/input.hpp"
#include "engine/io/fields.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/render/display.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"
#include "interaction/cameras/gesture_wiring.hpp"
#include "resources/performance_system.hpp"

using Engine::Gesture;
using Engine::Vec2;
using Engine::Vec3;
using Orv::IMessage;

namespace {

constexpr float kGlideSeconds = 1, kTiltSeconds = 0.5f;
constexpr float kIntroStartDelay = 0.01f;

// Between -180 and 180.
float Signed(float degrees) {
    // An angle of 350 becomes 350 - 360 = -10, which can then be compared with limits on either
    // side of zero.
    return degrees > 180 ? degrees - 360 : degrees;
}

// Clamps between two bounds given in either order.
float Between(float value, float a, float b) {
    return Engine::Clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace

// maxZoom and MaxRotateX are not fields here because OnStart takes them from the camera's own
// pose.
void HomeCamera::Describe(Engine::Fields& fields) {
    fields.Add("movePositionMgsOffset", movePositionMgsOffset);
    fields.Add("movementSpeed", movementSpeed);
    fields.Add("minZoom", minZoom);
    fields.Add("zoomSpeed", zoomSpeed);
    fields.Add("RotateSpeed", RotateSpeed);
    fields.Add("MinRotateLength", MinRotateLength);
    fields.Add("MinRotateX", MinRotateX);
    fields.Add("OverRange", OverRange);
    fields.Add("PullBackPower", PullBackPower);
    fields.Add("enableLimit", enableLimit);
    fields.Add("LimitNear", LimitNear);
    fields.Add("LimitFar", LimitFar);
    fields.Add("LimitCurve", LimitCurve);
    fields.Add("cutintAnimator", cutintAnimator);
}

template <class Visit>
void HomeCamera::ForEachGesture(Visit visit) {
    using Listener = Engine::GestureRecognizer::Signal::Listener;
    Engine::GestureRecognizer& gestures = Engine::Gestures();
    // Both signals share a handler, which looks at touchCount rather than at which of them fired.
    visit(gestures.swipe, Listener{this, &HomeCamera::OnDrag});
    visit(gestures.drag, Listener{this, &HomeCamera::OnDrag});
    visit(gestures.pinch, Listener{this, &HomeCamera::OnPinch});
    visit(gestures.pinchIn, Listener{this, &HomeCamera::OnPinchStart});
    visit(gestures.pinchOut, Listener{this, &HomeCamera::OnPinchStart});
    visit(gestures.touchUp, Listener{this, &HomeCamera::EndTouch});
}

template <class Visit>
void HomeCamera::ForEachMessage(Visit visit) {
    visit(Orv::MessagesConfig::PerformanceChanged, &HomeCamera::performanceChanged);
    visit(MovePositionMsgID, &HomeCamera::movePositionMsg);
    visit(MoveLoaclPositionMsgID, &HomeCamera::moveLocalPositionMsg);
    visit(RotateLoaclMsgID, &HomeCamera::rotateLocalMsg);
}

void HomeCamera::OnStart() {
    ForEachGesture(GestureWiring::Listen);
    ForEachMessage([this](auto type, auto handler) { Orv::MessageSystem::AddListener(type, {this, handler}, false); });
    isStarted = true;
    // The pose at the start sets the upper limits: local height is the top of the zoom range and
    // pitch the greatest tilt. The forward direction is stored too, so tilting later does not bend
    // the line along which a pinch moves the camera.
    maxZoom = Object().LocalPosition().y;
    zoomVector = Object().Forward();
    MaxRotateX = Signed(Object().LocalEulerAngles().x);
    if (cutintAnimator) cutintAnimator->SetEnabled(false);
    imageEffect = Object().GetComponentInChildren<Engine::ImageEffect>(Engine::Search::IncludeInactive);
    if (imageEffect) imageEffect->SetEnabled(Orv::PerformanceSystem::IsUseImageEffect());
}

void HomeCamera::OnDispose() {
    // The glide's completion callback captures this, so it must not run after the component is
    // gone.
    glide.Kill();
    // Listeners are attached in OnStart, so a camera disposed before that has none to remove.
    if (!isStarted) return;
    ForEachGesture(GestureWiring::StopListening);
    ForEachMessage(
        [this](auto type, auto handler) { Orv::MessageSystem::RemoveListener(type, {this, handler}, false); });
}

void HomeCamera::performanceChanged(const IMessage&) {
    if (imageEffect) imageEffect->SetEnabled(Orv::PerformanceSystem::IsUseImageEffect());
}

void HomeCamera::movePositionMsg(const IMessage& message) {
    const auto* point = message.Payload<Vec3>();
    if (!point) return;
    // Height stays as it is, and the offset's y goes unused. With the default offset, a point at
    // (10, 3, 20) sends the camera to x = 27.1 and z = 11.6.
    const Vec3 goal{point->x + movePositionMgsOffset.x, Object().Position().y, point->z + movePositionMgsOffset.z};
    // A glide still under way would go on pulling the camera toward its old goal.
    glide.Kill();
    glide = Engine::Tweens::Position(Object(), goal, kGlideSeconds).OnComplete([this] { Arrived(); });
}

void HomeCamera::moveLocalPositionMsg(const IMessage& message) {
    const auto* point = message.Payload<Vec3>();
    if (!point) return;
    glide.Kill();
    glide = Engine::Tweens::LocalPosition(Object(), *point, kGlideSeconds).OnComplete([this] { Arrived(); });
}

void HomeCamera::rotateLocalMsg(const IMessage& message) {
    const auto* tilt = message.Payload<float>();
    if (!tilt) return;
    const Vec3 euler = Object().LocalEulerAngles();
    Engine::Tweens::LocalRotation(Object(), Engine::FromEuler(*tilt, euler.y, euler.z), kTiltSeconds);
}

// The tweens do not clamp on their way and may change the height, so the zoom value is refreshed
// first and the limits that belong to it are applied after.
void HomeCamera::Arrived() {
    ComputeZoomValue();
    if (enableLimit) limitPosition();
}

void HomeCamera::CutIn() {
    if (!cutintAnimator) {
        Engine::Log::Warning("Home Camera no cutin animator");
        return;
    }
    cutintAnimator->SetEnabled(true);
    cutintAnimator->Play(cutInStateName);
    // OnFrame ends the intro once the animator is in any state but CutIn. Raising the flag a
    // moment after Play leaves time to enter that state; raised at once, it could be dropped on
    // the next frame.
    CallAfter("StartCutIn", kIntroStartDelay, [this] { isCutin = true; });
}

// Fingers.

void HomeCamera::OnPinchStart(Gesture&) {
    // Tilt and pinch exclude each other: a tilt under way refuses the pinch here, and a pinch
    // under way makes OnDrag return, until EndTouch clears both flags.
    if (AcceptsFingers() && !isRotate) isPinching = true;
}

void HomeCamera::OnPinch(Gesture& gesture) {
    if (!AcceptsFingers() || isRotate) return;
    zoomCamera(gesture.pinchDelta);
}

void HomeCamera::zoomCamera(float pinchDelta) {
    const Vec3 position = Object().Position() + pinchDelta * zoomVector * Engine::Time::Delta() * zoomSpeed;
    // The range is in local height but the step is in world space, so the world change is added to
    // the local y. From local 12 and world 32, a step to world 29 gives 29 - 32 + 12 = 9.
    const float height = position.y - Object().Position().y + Object().LocalPosition().y;
    // A step that would leave the range is dropped whole, not shortened, so the camera can stop
    // slightly before a limit.
    if (height < minZoom || height > maxZoom) return;
    Object().SetPosition(position);
    ComputeZoomValue();
    if (enableLimit) limitPosition();
    Orv::MessageSystem::SendMessage(Orv::MessageSender(this), Orv::MessagesConfig::CameraMoving);
}

void HomeCamera::ComputeZoomValue() {
    const float range = maxZoom - minZoom;
    // Runs opposite to height: 0 at the starting height, 1 at minZoom. With a range of 5 to 15, a
    // height of 10 gives 1 - 5 / 10 = 0.5. An empty range would divide by zero, hence the test.
    zoomValue = range == 0 ? 0 : Engine::Clamp01(1 - (Object().LocalPosition().y - minZoom) / range);
}

void HomeCamera::OnDrag(Gesture& gesture) {
    if (isPinching || !AcceptsFingers()) return;
    // Two fingers still pan until their vertical travel, summed in either direction, exceeds
    // MinRotateLength. With the default 10, moves of 6 and -5 add up to 11 and start the tilt,
    // which then lasts until EndTouch.
    if (gesture.touchCount > 1) saveRotateLength += std::abs(gesture.delta.y);
    if (saveRotateLength > MinRotateLength || isRotate) {
        rotateamera(gesture.delta.y);
    } else {
        panCamera(gesture.delta);
    }
    Orv::MessageSystem::SendMessage(Orv::MessageSender(this), Orv::MessagesConfig::CameraMoving);
}

void HomeCamera::rotateamera(float fingerMovementY) {
    isRotate = true;
    const Vec3 euler = Object().LocalEulerAngles();
    // During the gesture the pitch may pass its range by OverRange: a minimum of 0 and an
    // overshoot of 10 let it reach -10. OnFrame draws it back once isRotate is cleared.
    const float pitch = Engine::Clamp(Signed(euler.x) - fingerMovementY * Engine::Time::Delta() * RotateSpeed,
                                      MinRotateX - OverRange, MaxRotateX + OverRange);
    Object().SetLocalEulerAngles({pitch, euler.y, euler.z});
}

// Movement is taken as a fraction of the screen, so resolution does not change the speed. At speed
// 2000 and a frame of 0.02 s, a drag across 1% of the width moves the camera 0.01 * 2000 * 0.02 =
// 0.4 units.
void HomeCamera::panCamera(Vec2 fingerMovement) {
    const Vec2 screen = Engine::Screen::Size();
    const Vec3 along =
        Vec3(-fingerMovement.x / screen.x, 0, -fingerMovement.y / screen.y) * movementSpeed * Engine::Time::Delta();
    // Whichever way the camera faces, the ground follows the finger.
    const Vec3 world = Engine::AngleAxis(Object().EulerAngles().y, Engine::kUp) * along;
    Object().SetPosition(Object().Position() + world);
    if (enableLimit) limitPosition();
}

void HomeCamera::EndTouch(Gesture&) {
    isPinching = false;
    isRotate = false;
    saveRotateLength = 0;
}

// The rectangles hold bounds rather than sizes: x and y bound world x, width and height bound
// world z. With the default limits and curve, a zoom value of 0.5 lets x run from -30 to 30.
void HomeCamera::limitPosition() {
    const float t = LimitCurve.Evaluate(zoomValue);
    currentLimit = {std::lerp(LimitFar.x, LimitNear.x, t), std::lerp(LimitFar.y, LimitNear.y, t),
                    std::lerp(LimitFar.width, LimitNear.width, t), std::lerp(LimitFar.height, LimitNear.height, t)};
    Vec3 position = Object().Position();
    position.x = Between(position.x, currentLimit.x, currentLimit.y);
    position.z = Between(position.z, currentLimit.width, currentLimit.height);
    Object().SetPosition(position);
}

void HomeCamera::OnFrame() {
    if (isCutin && cutintAnimator && cutintAnimator->CurrentState() != cutInStateName) {
        isCutin = false;
        // This flag is static, so control returns to every HomeCamera, whatever it was before the
        // intro.
        IsControlActive = true;
        cutintAnimator->SetEnabled(false);
    }
    if (isRotate) return;
    const Vec3 euler = Object().LocalEulerAngles();
    const float pitch = Signed(euler.x);
    // Moves a share of the way back each frame. With the default speeds and a frame of 0.02 s the
    // share is 0.4, so a pitch of -10 with a minimum of 0 becomes -6. Inside the range both ends
    // are equal and nothing is written.
    const float pulled = std::lerp(pitch, Engine::Clamp(pitch, MinRotateX, MaxRotateX),
                                   Engine::Clamp01(RotateSpeed * PullBackPower * Engine::Time::Delta()));
    if (pulled != pitch) Object().SetLocalEulerAngles({pulled, euler.y, euler.z});
}

// The building editor.

void EditHomeCamera::Describe(Engine::Fields& fields) {
    fields.Add("_targetPoint", _targetPoint);
    fields.Add("_limitBoxCollider", _limitBoxCollider);
    fields.Add("_swipeSpeed", _swipeSpeed);
    fields.Add("_zoomSpeed", _zoomSpeed);
    fields.Add("_zoomSpeedOnMouseScroll", _zoomSpeedOnMouseScroll);
    fields.Add("_zoomLengthLimit", _zoomLengthLimit);
}

template <class Visit>
void EditHomeCamera::ForEachGesture(Visit visit) {
    using Listener = Engine::GestureRecognizer::Signal::Listener;
    Engine::GestureRecognizer& gestures = Engine::Gestures();
    visit(gestures.swipeStart, Listener{this, &EditHomeCamera::InputControllerOnSwipeStart});
    visit(gestures.swipe, Listener{this, &EditHomeCamera::InputControllerOnSwipeUpdate});
    visit(gestures.pinch, Listener{this, &EditHomeCamera::onPinchStart});
    visit(gestures.pinchEnd, Listener{this, &EditHomeCamera::onPinchEnd});
}

void EditHomeCamera::OnActivate() {
    ForEachGesture(GestureWiring::Relisten);
}

void EditHomeCamera::OnDeactivate() {
    ForEachGesture(GestureWiring::StopListening);
}

void EditHomeCamera::OnStart() {
    if (!_targetPoint) {
        Engine::Log::Warning("EditHomeCamera on {} has no target point", Object().Name());
        // started stays false, which turns swipes and PlaceCamera into no-ops.
        return;
    }
    _initVectorFromTargetToCam = Object().Position() - _targetPoint->Position();
    // Normalizing a zero vector would give NaN. With the camera exactly on the point, the zero
    // direction leaves zoom without effect.
    _initVectorFromTargetToCamNormal =
        glm::length(_initVectorFromTargetToCam) > 0 ? glm::normalize(_initVectorFromTargetToCam) : Vec3(0);
    if (_limitBoxCollider) {
        _limitBounds = _limitBoxCollider->WorldBounds();
        _limitBoxCollider->SetEnabled(false);
    } else {
        // Without a box the point may go anywhere.
        _limitBounds = {Vec3(-std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::max())};
    }
    _planeCamPos = _targetPoint->Position() + _initVectorFromTargetToCam;
    // Detached, the point is no longer carried along by a parent's movement.
    _targetPoint->SetParent(nullptr);
    started = true;
}

bool EditHomeCamera::IsIgnored(const Gesture& gesture) {
    // A gesture that picked nothing is accepted; a picked object must be on the terrain layer.
    return gesture.overUi || (gesture.picked && gesture.picked->Layer() != Orv::LayerConfig::Terrain());
}

void EditHomeCamera::InputControllerOnSwipeStart(Gesture&) {
    // The editor starts nothing at the beginning of a swipe; the ignored ones are ignored all along.
}

void EditHomeCamera::InputControllerOnSwipeUpdate(Gesture& gesture) {
    if (IsIgnored(gesture) || !started) return;
    const auto flat = [](Vec3 v) {
        v.y = 0;
        // Looking straight down, forward has no horizontal part; returning the zero vector avoids
        // NaN and drops that axis.
        return glm::length(v) > 0 ? glm::normalize(v) : v;
    };
    const Vec3 right = flat(Object().Right()), forward = flat(Object().Forward());
    const Vec3 movement = right * gesture.delta.x + forward * gesture.delta.y;
    // The point moves against the finger, so the ground appears to follow it. At a speed of 0.1,
    // 30 units along the camera's right shift the point by 3 to the left.
    Vec3 target = _targetPoint->Position() - _swipeSpeed * movement;
    target.x = Engine::Clamp(target.x, _limitBounds.min.x, _limitBounds.max.x);
    target.z = Engine::Clamp(target.z, _limitBounds.min.z, _limitBounds.max.z);
    _targetPoint->SetPosition(target);
    _planeCamPos = target + _initVectorFromTargetToCam;
    PlaceCamera();
}

void EditHomeCamera::Zoom(float delta) {
    // The length is kept within its limits before use: at 9 with a limit of 10, a delta of 3 gives
    // 10.
    _zoomLength = Engine::Clamp(_zoomLength + delta, 0.0f, _zoomLengthLimit);
    PlaceCamera();
}

void EditHomeCamera::PlaceCamera() {
    // Computed from the unzoomed place each time, so repeated zooming does not accumulate drift.
    if (started) Object().SetPosition(_planeCamPos - _zoomLength * _initVectorFromTargetToCamNormal);
}

void EditHomeCamera::onPinchStart(Gesture& gesture) {
    Zoom(gesture.pinchDelta * _zoomSpeed);
}

void EditHomeCamera::onPinchEnd(Gesture& gesture) {
    Zoom(-(gesture.pinchDelta * _zoomSpeed));
}

void EditHomeCamera::onUpdateScroll() {
    const float wheel = _zoomSpeedOnMouseScroll * Engine::Input::Wheel();
    if (!Engine::Approximately(wheel, 0)) Zoom(wheel);
}
