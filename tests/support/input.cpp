/*
 * Plays the part of a player by feeding events to the input system and running frames after them.
 * The larger gestures are built from press, move and release, and a lift happens where the finger
 * was last seen.
 */
#include "support/input.hpp"

#include "support/engine_test.hpp"

namespace Testing {

using namespace Engine;

namespace {

Vec2 PositionOf(int finger) {
    for (const Touch& touch : Input::Touches()) {
        if (touch.finger == finger) return touch.position;
    }
    // A finger that is not among the touches is taken to be at the pointer.
    return Input::PointerPosition();
}

}  // namespace

void Press(Vec2 point, int finger) {
    Input::Feed::FingerDown(finger, point);
    RunFrames();
}

void MoveTo(Vec2 point, int frames, int finger) {
    const Vec2 from = PositionOf(finger);
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last step land on the point itself: from 0 to 100 in 4 frames
        // gives 25, 50, 75 and 100.
        Input::Feed::FingerMove(finger, Lerp(from, point, static_cast<float>(i) / frames));
        RunFrames();
    }
}

void Release(int finger) {
    Input::Feed::FingerUp(finger, PositionOf(finger));
    RunFrames();
}

void Tap(Vec2 point) {
    Press(point);
    RunFrames();
    Release();
    RunFrames();
}

void Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    MoveTo(to, frames);
    Release();
    RunFrames();
}

void Pinch(Vec2 middle, float fromDistance, float toDistance, int frames) {
    // One frame more than `frames` is run, as step 0 puts both fingers down. From 100 to 200 in 10
    // frames, the half distance goes 50, 55 and so on up to 100.
    for (int i = 0; i <= frames; ++i) {
        const Vec2 half(Lerp(fromDistance, toDistance, static_cast<float>(i) / frames) / 2, 0);
        const auto report = i == 0 ? Input::Feed::FingerDown : Input::Feed::FingerMove;
        report(0, middle - half);
        report(1, middle + half);
        RunFrames();
    }
    // No frame runs between the two lifts, so both fingers go up in the same one.
    Input::Feed::FingerUp(1, PositionOf(1));
    Release();
    RunFrames();
}

void TurnWheel(Vec2 point, float notches) {
    Input::Feed::FingerMove(0, point);
    Input::Feed::Wheel(notches);
    RunSeconds(0.5f);
}

void HitKey(Key key) {
    Input::Feed::KeyDown(key);
    RunFrames();
    Input::Feed::KeyUp(key);
    RunFrames();
}

void TypeText(std::string text) {
    Input::Feed::Text(std::move(text));
    RunFrames();
}

}  // namespace Testing
