#pragma once

#include <string>

#include "engine/input/input.hpp"

// The player's hands, for tests without a window. Points are pixels from the bottom left. Each function runs the frames
// that it needs, so its effects have happened when it returns.
namespace Testing {

void Press(Engine::Vec2 point, int finger = 0);
// In a straight line from where the finger is, a step in each frame.
void MoveTo(Engine::Vec2 point, int frames = 1, int finger = 0);
// Where the finger is.
void Release(int finger = 0);

void Tap(Engine::Vec2 point);
void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames = 10);

// Two fingers to the left and right of `middle` go from one distance to the other, and lift.
void Pinch(Engine::Vec2 middle, float fromDistance, float toDistance, int frames = 10);

// Runs until the pinch that it makes has ended.
void TurnWheel(Engine::Vec2 point, float notches);

// The frame that saw the key go down is followed by one that sees it go up.
void HitKey(Engine::Key key);
void TypeText(std::string text);

}  // namespace Testing
