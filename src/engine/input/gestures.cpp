/*
 * Turns each frame's touches and wheel movement into gesture signals. Every finger that begins
 * gets a track, whose mode decides whether it can still become a tap, a long tap or a movement.
 * Two unmuted fingers end their own movements and form a pair, which then either pinches or moves
 * as one, while the fingers go on raising their plain touch signals. The wheel plays a pinch of
 * its own through the same signals. Update has to run once a frame, since deltas and wheel steps
 * are counted per call.
 */
#include "engine/input/gestures.hpp"

#include <algorithm>

#include "engine/base/guard.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

namespace Engine {
namespace {

// In pixels: how far a finger may stray and still be tapping.
constexpr float kStillRadius = 10;

// A notch of the wheel spreads two imagined fingers by this many pixels, a share of the remainder in each frame.
constexpr float kPixelsPerNotch = 120;
constexpr float kWheelShare = 0.25f;
// A remainder this small is taken whole, since taking a share each time would only creep towards
// zero and the gesture would drag on.
constexpr float kLastWheelStep = 4;
constexpr float kWheelFingerDistance = 800;

const Touch* FindTouch(int finger) {
    const std::span<const Touch> touches = Input::Touches();
    const auto found = std::ranges::find(touches, finger, &Touch::finger);
    return found == touches.end() ? nullptr : &*found;
}

bool IsDown(int finger) {
    const Touch* touch = FindTouch(finger);
    return touch && touch->phase != TouchPhase::Ended;
}

}  // namespace

GestureRecognizer& Gestures() {
    static GestureRecognizer* recognizer = new GestureRecognizer;
    return *recognizer;
}

int GestureRecognizer::TouchCount() const {
    return std::ranges::count_if(Input::Touches(), [](const Touch& touch) { return touch.phase != TouchPhase::Ended; });
}

// The entry made here also keeps Update from calling Begin for this finger, so it stays silent
// until it is lifted and its track is forgotten.
void GestureRecognizer::ResetFinger(int finger) {
    // The UI hears of a press first, so the finger may not have a track yet.
    if (IsDown(finger) || fingers_.contains(finger)) fingers_[finger].mode = Mode::Muted;
}

void GestureRecognizer::Update() {
    // Runs on leaving, since End still needs the tracks of lifted fingers. Tracks whose touch has
    // vanished altogether go too.
    const AtScopeEnd forgetLifted(
        [this] { std::erase_if(fingers_, [](const auto& entry) { return !IsDown(entry.first); }); });
    // The pair goes first, so that when one of its fingers lifts, its end is raised before that
    // finger's touchUp, and FormPair can make a new pair in the same frame.
    UpdatePair();
    for (const Touch& touch : Input::Touches()) {
        const auto found = fingers_.find(touch.finger);
        if (found == fingers_.end()) {
            if (touch.phase == TouchPhase::Began) Begin(touch);
        } else if (touch.phase == TouchPhase::Ended) {
            End(found->second, touch);
        } else {
            found->second.gesture.position = touch.position;
            found->second.gesture.delta = touch.delta;
            Hold(found->second);
        }
    }
    FormPair();
    UpdateWheel();
}

Gesture GestureRecognizer::GestureAt(Vec2 point) const {
    Gesture gesture{.startPosition = point, .position = point};
    if (detectUi) {
        gesture.uiObject = Input::UiObjectAt(point);
        gesture.overUi = gesture.uiObject || Input::IsPointerCaptured();
    }
    if (const Camera* camera = Camera::Main(); camera && pickMask.bits != 0) {
        if (const auto hit = Pick(camera->ScreenRay(point), pickMask, pickFlat)) gesture.picked = hit->object;
    }
    return gesture;
}

void GestureRecognizer::Raise(const Signal& signal, const Track& track) const {
    if (track.mode == Mode::Muted) return;
    Gesture gesture = track.gesture;
    // Pairs and the wheel set a count of 2 themselves, which must hold for the wheel even with no
    // finger down.
    gesture.touchCount = std::max(gesture.touchCount, static_cast<int>(Input::Touches().size()));
    signal(gesture);
}

void GestureRecognizer::Begin(const Touch& touch) {
    Track& track = fingers_[touch.finger];
    track.gesture = GestureAt(touch.position);
    track.gesture.finger = touch.finger;
    track.isDrag = track.gesture.picked != nullptr;
    track.startTime = Time::Unscaled();
    if (yieldToUi && track.gesture.overUi) track.mode = Mode::Muted;
    Raise(touchStart, track);
}

void GestureRecognizer::Hold(Track& track) {
    Raise(touchHeld, track);
    Move(track);
    // Tested after Move, so a finger that strays in the very frame in which the time is up starts
    // moving instead of long tapping.
    if (track.mode == Mode::Undecided && Time::Unscaled() - track.startTime >= longTapSeconds) {
        track.mode = Mode::LongTapped;
        Raise(longTap, track);
    }
}

void GestureRecognizer::End(Track& track, const Touch& touch) {
    track.gesture.position = touch.position;
    // A release often comes in a frame of its own; the flick is then the movement just before it.
    if (touch.delta != Vec2()) {
        track.gesture.delta = touch.delta;
        Move(track);
    }
    // Fingers that long tapped, moved or joined a pair are no longer undecided, so lifting them
    // raises touchUp without a tap.
    if (track.mode == Mode::Undecided) Raise(tap, track);
    EndMovement(track);
    Raise(touchUp, track);
}

void GestureRecognizer::Move(Track& track) {
    const bool wasStill = track.mode == Mode::Undecided || track.mode == Mode::LongTapped;
    if (wasStill && glm::distance(track.gesture.position, track.gesture.startPosition) > kStillRadius) {
        track.mode = Mode::Moving;
        Raise(track.isDrag ? dragStart : swipeStart, track);
    }
    // The mode is read again because a handler of the start signal may have muted the finger
    // through ResetFinger.
    if (track.mode == Mode::Moving) Raise(track.isDrag ? drag : swipe, track);
}

void GestureRecognizer::EndMovement(Track& track) {
    if (track.mode == Mode::Muted) return;
    // Marked as spent before anything is raised, so a second call, as when a finger from a pair is
    // lifted, finds no movement left to end.
    const Mode mode = std::exchange(track.mode, Mode::Spent);
    if (mode == Mode::Moving) Raise(track.isDrag ? dragEnd : swipeEnd, track);
    if (mode == Mode::Pinching) Raise(pinchEnd, track);
}

void GestureRecognizer::Pinch(Track& track, float distance) {
    track.gesture.fingerDistance = distance;
    if (track.gesture.pinchDelta == 0) return;
    Raise(track.gesture.pinchDelta < 0 ? pinchIn : pinchOut, track);
    Raise(pinch, track);
}

void GestureRecognizer::FormPair() {
    if (pair_) return;
    std::vector<Track*> free;
    for (auto& [finger, track] : fingers_) {
        // Spent fingers count as well, so one left over from an ended pair can join another finger
        // in a new one.
        if (track.mode != Mode::Muted && IsDown(finger)) free.push_back(&track);
    }
    if (free.size() < 2) return;

    const Gesture &first = free[0]->gesture, &second = free[1]->gesture;
    Pair& pair = pair_.emplace(Pair{});
    pair.gesture = first;
    pair.gesture.touchCount = 2;
    pair.gesture.startPosition = pair.gesture.position = (first.position + second.position) / 2.0f;
    pair.gesture.fingerDistance = pair.startDistance = glm::distance(first.position, second.position);
    pair.isDrag = free[0]->isDrag;
    pair.other = second.finger;
    for (Track* track : free) {
        // A swipe that a second finger interrupts is no flick.
        track->gesture.delta = {};
        EndMovement(*track);
    }
}

void GestureRecognizer::UpdatePair() {
    if (!pair_) return;
    if (!IsDown(pair_->gesture.finger) || !IsDown(pair_->other)) {
        Pair ended = *std::exchange(pair_, std::nullopt);
        ended.gesture.pinchDelta = 0;
        EndMovement(ended);
        return;
    }
    Gesture& gesture = pair_->gesture;
    const Vec2 first = FindTouch(gesture.finger)->position, second = FindTouch(pair_->other)->position;
    const Vec2 middle = (first + second) / 2.0f;
    const float distance = glm::distance(first, second);
    gesture.delta = middle - std::exchange(gesture.position, middle);
    // Pinching is tested before movement and wins if both pass the limit together. Since
    // fingerDistance has stood still until now, the first delta holds the whole change: from 200
    // to 212 pixels it is 12.
    if (pair_->mode == Mode::Undecided && std::abs(distance - pair_->startDistance) > kStillRadius) {
        pair_->mode = Mode::Pinching;
    }
    if (pair_->mode == Mode::Pinching) {
        gesture.pinchDelta = distance - gesture.fingerDistance;
        Pinch(*pair_, distance);
    } else {
        Move(*pair_);
    }
}

void GestureRecognizer::UpdateWheel() {
    if (Input::Wheel() != 0 && !wheel_) {
        Gesture gesture = GestureAt(Input::PointerPosition());
        // Leaves before the notch is added, so scrolling over the UI stores up nothing for later.
        if (yieldToUi && gesture.overUi) return;
        gesture.touchCount = 2;
        gesture.fingerDistance = kWheelFingerDistance;
        wheel_ = Track{gesture, Mode::Pinching};
    }
    if (!wheel_) return;

    wheelLeft_ += Input::Wheel() * kPixelsPerNotch;
    // One notch gives 120 pixels: a step of 30, then 22.5 and so on. After twelve such steps about
    // 3.8 are left, the thirteenth takes them all, and the next frame without wheel movement finds
    // a step of exactly 0, which ends the gesture.
    const float step = std::abs(wheelLeft_) <= kLastWheelStep ? wheelLeft_ : wheelLeft_ * kWheelShare;
    wheelLeft_ -= step;
    wheel_->gesture.pinchDelta = step;
    if (step == 0) {
        Track ended = *std::exchange(wheel_, std::nullopt);
        EndMovement(ended);
        return;
    }
    // By a ratio, so that the imagined fingers never meet.
    Pinch(*wheel_, wheel_->gesture.fingerDistance * std::exp(step / kWheelFingerDistance));
}

}  // namespace Engine
