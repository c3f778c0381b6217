#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/base/math.hpp"

namespace Engine {

class SceneObject;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen; the mouse with its left button down is finger 0. Positions are pixels from the bottom left.
// However short a touch is, it has one frame as Began and a later one as Ended.
struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 startPosition;
    // Since the previous frame.
    Vec2 delta;
};

// The buttons that are no finger.
enum class MouseButton { Right, Middle };

// Escape is also the device's back key.
enum class Key {
    Escape,
    Enter,
    Tab,
    Space,
    Backspace,
    Delete,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    Shift,
    Control,
    F1,
    A,
    C,
    V,
    X,
};

// What the player does in this frame. It changes only in the frame's input pass, which runs at any time scale.
namespace Input {

// In order of finger number, those that ended in this frame included.
std::span<const Touch> Touches();

// Of the mouse, pressed or not, or of finger 0.
Vec2 PointerPosition();

// The mouse while that button is down, and in the frame in which it comes up. Gestures know nothing of these.
std::optional<Touch> ButtonTouch(MouseButton button);

// Notches turned in this frame; positive is away from the player.
float Wheel();

bool KeyHeld(Key key);
// Only in the frame in which it went down, or up.
bool KeyPressed(Key key);
bool KeyReleased(Key key);

// For editing text: this frame's presses in order, with the repeats of a held key, and the UTF-8 text typed.
const std::vector<Key>& KeyStrokes();
const std::string& TypedText();

// Raised every frame once all of the above is up to date, and before the gestures: the UI routes its pointers here.
Event<>& Routing();

// How the UI tells which of its objects a press at a point would reach, if any.
void SetUiProbe(std::function<SceneObject*(Vec2)> probe);
SceneObject* UiObjectAt(Vec2 point);

// Set by a developer panel for as long as the pointer is on it; every point then counts as over the UI.
void SetPointerCaptured(bool captured);
bool IsPointerCaptured();

bool IsOverUi(Vec2 point);

// What the window reports. It takes effect in the next input pass.
namespace Feed {

void FingerDown(int finger, Vec2 position);
// For finger 0 also while it is up, as the mouse moves.
void FingerMove(int finger, Vec2 position);
void FingerUp(int finger, Vec2 position);
void Button(MouseButton button, bool down);
void Wheel(float notches);
// Repeated while the key is held.
void KeyDown(Key key);
void KeyUp(Key key);
void Text(std::string text);

}  // namespace Feed
}  // namespace Input
}  // namespace Engine
